#pragma once
// A Pomodoro panel controller over a real store on a temporary folder, driven by
// fake time, with the module's alert player on fake sounds and the height
// callbacks recorded.
#include <memory>
#include <vector>

#include "platform/audio/FakeSound.h"
#include "pomodoro/panel/PomodoroPanelController.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "tests/pomodoro/PomodoroFixture.h"

namespace quillon::test {

class PomodoroPanelFixture : public PomodoroStoreFixture {
protected:
    std::unique_ptr<PomodoroStore> store;
    ModuleSoundPlayer sound{temp.file(QStringLiteral("Sounds")), capture.log, ModuleSoundPlayer::fileSound,
                            [](ReminderMusic) { return std::make_unique<FakeSound>(QStringLiteral("bell")); }};
    PomodoroHeightMeasurement measurement;
    std::vector<double> heights;
    std::vector<PomodoroPanelResize> resizes;
    int closes = 0;
    int settingsOpened = 0;
    bool presented = true;
    bool offersTransition = true;
    std::unique_ptr<PomodoroPanelController> panel;

    void SetUp() override { open(); }

    // (Re)creates store and controller; `state` is written first when given.
    void open(std::optional<PomodoroState> state = std::nullopt) {
        panel.reset();
        store.reset();
        if (state) writeState(*state);
        store = makeStore();
        panel = std::make_unique<PomodoroPanelController>(*store, measurement, time, callbacks(), utcCalendar());
        panel->setSound(&sound);
        panel->setReduceMotion(false);
    }

    PomodoroPanelController::Callbacks callbacks() {
        PomodoroPanelController::Callbacks made;
        made.openSettings = [this] { ++settingsOpened; };
        made.close = [this] { ++closes; };
        made.onHeightChange = [this](double height) { heights.push_back(height); };
        made.onHeightTransition = [this](const PomodoroPanelResize& resize) {
            if (offersTransition) resizes.push_back(resize);
        };
        made.isPresented = [this] { return presented; };
        return made;
    }

    void ring() {
        SoundConfiguration configuration;
        configuration.enabled = true;
        sound.play(configuration, SoundSource::alert(QStringLiteral("pomodoro")));
    }

    static PomodoroState lengths(qint64 focus, qint64 rest) {
        PomodoroState state;
        state.focus = PomodoroDuration::selecting(focus);
        state.rest = PomodoroDuration::selecting(rest);
        state.hasSelections = true;
        return state;
    }

    // Starts a focus and lets the window finish the layout switch.
    void startAndSettle() {
        panel->start();
        for (const PomodoroPanelResize& resize : resizes) {
            resize.update();
            resize.completion();
        }
        resizes.clear();
        heights.clear();
    }
};

}  // namespace quillon::test
