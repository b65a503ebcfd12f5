#include "shared/covers.h"

#include "shared/widgetsync.h"

#include <QWidget>

const char* const COVER_STYLE = "background-image: url(:/n4/N4/tt.png);";

QWidget* makeCover(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* cover = new QWidget(parent);
    cover->setObjectName(name);
    cover->setGeometry(geometry);
    cover->setStyleSheet(QString::fromLatin1(COVER_STYLE));
    cover->setAttribute(Qt::WA_StyledBackground, true);
    cover->hide();
    cover->raise();
    return cover;
}

void applyCovers(std::initializer_list<CoverRule> rules, const DeviceInfoBlock& info, bool automaticOff)
{
    for (const CoverRule& r : rules) {
        if (!r.cover)
            continue;
        const bool on = info.isGroupLocked(r.bit) || (r.alsoWhenManual && automaticOff);
        setVisibleIfChanged(r.cover, on);
    }
}
