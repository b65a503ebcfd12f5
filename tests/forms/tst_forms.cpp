// Every designer form under forms/ and the run-time forms under resources/forms/: uic compiles it and
// QUiLoader loads and draws it, as Qt Designer would open it, without a warning and with every picture it
// names, from the .qrc files its <resources> names alone; and the running program's widgets built from it
// carry every object name the form holds, with the form's class, so the pages' look-ups by name (their
// binding rows, style sheets, slots connected by name) find what the form defines. Building the main window
// reports no control a binding row names and no form lacks. Every file below resources/ is in the program's
// bundle, at its own path.

#include "aux/auxdialog.h"
#include "devicepage.h"
#include "dialogabout.h"
#include "dialogcomm.h"
#include "mainwindow.h"
#include "programs/dialogchcopy.h"
#include "programs/dialoginput.h"
#include "programs/dialoginputstr.h"
#include "programs/dialogmessage.h"
#include "programs/dialogprog.h"
#include "setup/dialoglock.h"
#include "testcontroller.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QResource>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

// The program's bundle leaves while a form is loaded the way Qt Designer loads it, and comes back
// afterwards. (The macros work outside any namespace only.)
static void removeProgramBundle()
{
    Q_CLEANUP_RESOURCE(w9resources);
}

static void restoreProgramBundle()
{
    Q_INIT_RESOURCE(w9resources);
}

namespace
{

QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << text;
}

// Creates a promoted widget as the Qt class it extends, as Designer shows it without the
// program's own classes; every other class as QUiLoader does.
class FormLoader : public QUiLoader
{
public:
    QHash<QString, QString> extends; // promoted class -> the Qt class it extends

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        const QString base = extends.value(className);
        return QUiLoader::createWidget(base.isEmpty() ? className : base, parent, name);
    }
};

QHash<QString, QString> promotedClasses(const QByteArray& ui)
{
    QHash<QString, QString> out;
    QXmlStreamReader xml(ui);
    QString cls, base, *into = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("customwidget"))
                cls.clear(), base.clear();
            into = xml.name() == QLatin1String("class")     ? &cls
                   : xml.name() == QLatin1String("extends") ? &base
                                                            : nullptr;
        } else if (xml.isCharacters() && into) {
            *into += xml.text();
        } else if (xml.isEndElement()) {
            into = nullptr;
            if (xml.name() == QLatin1String("customwidget"))
                out.insert(cls.trimmed(), base.trimmed());
        }
    }
    return out;
}

// The .qrc files the form's <resources> names, as paths from the form's folder.
QStringList namedBundles(const QString& formPath, const QByteArray& ui)
{
    QStringList out;
    const QDir dir = QFileInfo(formPath).absoluteDir();
    QXmlStreamReader xml(ui);
    bool inResources = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("resources"))
            inResources = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("resources"))
            inResources = false;
        else if (inResources && xml.isStartElement() && xml.name() == QLatin1String("include"))
            out << QDir::cleanPath(
                dir.absoluteFilePath(xml.attributes().value(QLatin1String("location")).toString()));
    }
    return out;
}

// A .qrc compiled by rcc into a bundle that can be registered at run time, as Designer compiles the
// .qrc files a form names; each once.
QByteArray compiledBundle(const QString& qrc, QString* error)
{
    static std::map<QString, QByteArray> compiled;
    QByteArray& data = compiled[qrc];
    if (data.isEmpty()) {
        QProcess rcc;
        rcc.start(QStringLiteral(W9_RCC), {QStringLiteral("--binary"), qrc});
        if (!rcc.waitForFinished(60000) || rcc.exitCode() != 0) {
            *error =
                QStringLiteral("rcc %1: %2").arg(qrc, QString::fromLocal8Bit(rcc.readAllStandardError()));
            return {};
        }
        data = rcc.readAllStandardOutput();
    }
    return data;
}

// While it lives, the given bundles stand in for the program's own.
class BundlesInPlace
{
public:
    explicit BundlesInPlace(const QList<QByteArray>& bundles) : bundles(bundles)
    {
        removeProgramBundle();
        for (const QByteArray& b : bundles)
            registered += QResource::registerResource(reinterpret_cast<const uchar*>(b.constData()));
    }
    ~BundlesInPlace()
    {
        for (const QByteArray& b : bundles)
            QResource::unregisterResource(reinterpret_cast<const uchar*>(b.constData()));
        restoreProgramBundle();
    }
    BundlesInPlace(const BundlesInPlace&) = delete;
    BundlesInPlace& operator=(const BundlesInPlace&) = delete;

    int registered = 0;

private:
    const QList<QByteArray> bundles;
};

// The resource paths the form names: pictures of style sheets and icons.
QStringList resourcePaths(const QByteArray& ui)
{
    static const QRegularExpression path(QStringLiteral("(?<![\\w/]):/[^\\s\"'<>);]+"));
    QStringList out;
    for (const QRegularExpressionMatch& m : path.globalMatch(QString::fromUtf8(ui)))
        out << m.captured();
    out.removeDuplicates();
    return out;
}

// The form's own named widgets: Qt's internal children (spin box editors, pop-ups, the tab
// widget's stack) are not the form's.
QList<QWidget*> namedWidgets(QWidget* root)
{
    QList<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            out << w;
    }
    return out;
}

} // namespace

class TestForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<CMainWindow> window;
    QStringList buildWarnings;
    // Dialogs the program opens on demand, built here once each.
    std::vector<std::unique_ptr<QWidget>> dialogs;

    // The program's widget built from the form whose root is named root: a widget of the
    // form's class (the frame's classes carry a C in front), or one named as the root.
    QWidget* liveForm(const QString& root)
    {
        const QString framed = QLatin1Char('C') + root;
        auto isForm = [&](QWidget* w) {
            const QString cls = QString::fromLatin1(w->metaObject()->className());
            return cls == root || cls == framed || w->objectName() == root;
        };
        QList<QWidget*> all{window.get()};
        all += window->findChildren<QWidget*>();
        for (const auto& d : dialogs) {
            all << d.get();
            all += d->findChildren<QWidget*>();
        }
        for (QWidget* w : all)
            if (isForm(w))
                return w;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        buildTestController();
        g_warnings.clear();
        const QtMessageHandler old = qInstallMessageHandler(collectWarnings);
        window = std::make_unique<CMainWindow>();
        prepareMainWindow(*window);
        // The pages that build their forms on their first show.
        for (CDevicePage* page : window->findChildren<CDevicePage*>())
            page->ensureForm();
        dialogs.emplace_back(new AuxDialog(window.get()));
        dialogs.emplace_back(new DialogAbout(window.get()));
        dialogs.emplace_back(new DialogComm(window.get()));
        dialogs.emplace_back(new DialogInputStr(window.get()));
        // The dialogs that load their forms at run time.
        dialogs.emplace_back(new CDialogChCopy(window.get()));
        dialogs.emplace_back(new CDialogInput(window.get()));
        dialogs.emplace_back(new CDialogLock(window.get()));
        dialogs.emplace_back(new CDialogMessage(window.get()));
        dialogs.emplace_back(new CDialogProg(window.get()));
        qInstallMessageHandler(old);
        buildWarnings = g_warnings;
    }

    void cleanupTestCase()
    {
        dialogs.clear();
        window.reset();
        tearDownTestController();
    }

    // Building every page and dialog prints nothing: no slot without its signal, no picture
    // the bundle lacks, no control a form does not hold.
    void pagesBuildWithoutWarnings()
    {
        QVERIFY2(buildWarnings.isEmpty(), qPrintable(buildWarnings.join(QLatin1Char('\n'))));
    }

    void formLoadsAndMatchesProgram_data()
    {
        QTest::addColumn<QString>("path");
        // The compiled forms, and the ones some dialogs load at run time.
        for (const char* folder : {W9_FORMS_DIR, W9_RUNTIME_FORMS_DIR}) {
            const QDir dir(QString::fromUtf8(folder));
            const QStringList files = dir.entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name);
            QVERIFY(!files.isEmpty());
            for (const QString& f : files)
                QTest::newRow(qPrintable(dir.dirName() + QLatin1Char('/') + f)) << dir.filePath(f);
        }
    }

    void formLoadsAndMatchesProgram()
    {
        QFETCH(QString, path);
        // uic, as the build and Designer's preview use it, has nothing to say.
        QProcess uic;
        uic.start(QStringLiteral(W9_UIC), {path});
        QVERIFY(uic.waitForFinished(30000));
        QCOMPARE(uic.exitCode(), 0);
        const QByteArray said = uic.readAllStandardError().trimmed();
        QVERIFY2(said.isEmpty(), said.constData());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray ui = file.readAll();

        // Designer finds the form's pictures in the bundles the form names, and in no other.
        QList<QByteArray> bundles;
        for (const QString& qrc : namedBundles(path, ui)) {
            QString error;
            bundles << compiledBundle(qrc, &error);
            QVERIFY2(!bundles.last().isEmpty(), qPrintable(error));
        }
        FormLoader loader;
        loader.extends = promotedClasses(ui);
        std::unique_ptr<QWidget> loaded;
        {
            const BundlesInPlace inPlace(bundles);
            QCOMPARE(inPlace.registered, bundles.size());
            QStringList missing;
            for (const QString& picture : resourcePaths(ui))
                if (!QFile::exists(picture))
                    missing << picture;
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));

            QBuffer buffer;
            buffer.setData(ui);
            buffer.open(QIODevice::ReadOnly);
            g_warnings.clear();
            const QtMessageHandler old = qInstallMessageHandler(collectWarnings);
            loaded.reset(loader.load(&buffer));
            // Drawn as Designer shows it: the style sheets load their pictures.
            if (loaded)
                loaded->grab();
            qInstallMessageHandler(old);
        }
        QVERIFY2(loaded, qPrintable(loader.errorString()));
        QVERIFY2(loader.errorString().isEmpty(), qPrintable(loader.errorString()));
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));

        QWidget* live = liveForm(loaded->objectName());
        QVERIFY2(live, qPrintable(QStringLiteral("no widget of the program is built from %1").arg(path)));
        QStringList wrong;
        for (QWidget* w : namedWidgets(loaded.get())) {
            QWidget* match = live->findChild<QWidget*>(w->objectName());
            if (!match)
                wrong << QStringLiteral("%1: missing").arg(w->objectName());
            else if (!match->inherits(w->metaObject()->className()))
                wrong << QStringLiteral("%1: %2, the form says %3")
                             .arg(w->objectName(), QString::fromLatin1(match->metaObject()->className()),
                                  QString::fromLatin1(w->metaObject()->className()));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A file added below resources/ and left out of the .qrc would be missing from the program:
    // every one is in the bundle, at its own path, with its own bytes. Files and folders whose
    // names start with a dot (the picture scripts) and the .qrc files themselves stay out.
    void bundleHoldsEveryResourceFile()
    {
        const QDir root(QStringLiteral(W9_RESOURCES_DIR));
        QStringList missing;
        int count = 0;
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = root.relativeFilePath(it.next());
            if (rel.startsWith(QLatin1Char('.')) || rel.contains(QLatin1String("/.")) ||
                rel.endsWith(QLatin1String(".qrc")))
                continue;
            ++count;
            QFile onDisk(it.filePath()), inBundle(QStringLiteral(":/") + rel);
            if (!onDisk.open(QIODevice::ReadOnly) || !inBundle.open(QIODevice::ReadOnly) ||
                onDisk.readAll() != inBundle.readAll())
                missing << rel;
        }
        QVERIFY(count > 0);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
