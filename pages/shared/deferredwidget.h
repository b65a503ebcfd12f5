#pragma once
// A stand-in for a part of a form that nobody sees at start-up. It takes the part's place in
// the form (object name, geometry, visibility, parent) and builds the part, filling it, the
// first time it is shown or asked for. A part that is never shown is never built: it costs
// neither start-up time nor memory, and it receives no notifications of the device until
// then (a page registers with the device when it is built).
//
// A form places one by naming the stand-in's class, an alias of Deferred<Part>, as the
// promoted class of the part.

#include <QWidget>

class DeferredWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DeferredWidget(QWidget* parent = nullptr);

    // The part, or nullptr while it is not built.
    QWidget* builtPart() const { return part; }

protected:
    // Builds the part on the first call.
    QWidget* ensureBuilt();
    virtual QWidget* createPart() = 0;

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* part = nullptr;
};

template <class Part> class Deferred : public DeferredWidget
{
public:
    using DeferredWidget::DeferredWidget;

    // The part, built on the first call.
    Part* get() { return static_cast<Part*>(ensureBuilt()); }
    // The part, or nullptr while nobody has shown or asked for it.
    Part* ifBuilt() const { return static_cast<Part*>(builtPart()); }

protected:
    QWidget* createPart() override { return new Part(this); }
};
