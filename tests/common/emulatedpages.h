#pragma once
// Pages on the emulated stack, as the pages' end-to-end tests run them: the stack as the
// program's controller, the pages a test makes through the rig and, where a test starts
// it, the main window's tick. The link stops (its last replies handled) before the pages
// go, and the pages go in the reverse order of their making.

#include "emulatedstack.h"
#include "pageglobals.h"
#include "programs/formprog.h"
#include "waitquiet.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class EmulatedPages : public EmulatedTop
{
public:
    EmulatedPages()
    {
        mainTick.setInterval(TEST_TICK_MS);
        QObject::connect(&mainTick, &QTimer::timeout, &mainTick, [this] { remote.tick(); });
    }
    ~EmulatedPages()
    {
        mainTick.stop();
        protocol.shutdown();
        QCoreApplication::processEvents();
        while (!pages.empty()) {
            if (pages.back().get() == programPage)
                g_formProg = nullptr;
            pages.pop_back();
        }
    }

    // A page of the test's, kept until the rig goes.
    template <class Page> Page* make()
    {
        auto page = std::make_unique<Page>();
        Page* made = page.get();
        pages.push_back(std::move(page));
        return made;
    }
    // The program page, as the other pages find it (g_formProg).
    FormProg* makeProgramPage()
    {
        programPage = make<FormProg>();
        g_formProg = programPage;
        return programPage;
    }

    // The stack online and what the connect brought handled: the emulator's frames start
    // from here.
    bool startOnline(Transport transport = Transport::Hid)
    {
        if (!start(transport))
            return false;
        QCoreApplication::processEvents();
        emu.clearFrames();
        return true;
    }
    // As the program starts: the pages ticked offline first, then the device online, and
    // from then on the main window's tick.
    bool startTicked()
    {
        for (int i = 0; i < 3; ++i)
            remote.tick();
        if (!startOnline())
            return false;
        mainTick.start();
        return true;
    }

private:
    QTimer mainTick;
    std::vector<std::unique_ptr<QWidget>> pages;
    FormProg* programPage = nullptr;
};
