#pragma once
// Shared pieces of the menu-bar tests: a recorder for diagnostic records, simple
// glyphs, a font whose advances are known, and a helper that lays the fake bar's
// items out right-aligned the way the strip does.
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <vector>

#include "core/todo/TodoSnapshot.h"
#include "platform/menubar/StatusImage.h"
#include "platform/menubar/fake/FakeStatusBar.h"
#include "shell/menubar/MenuBarDiagnostics.h"

namespace quillon::testing {

struct RecordedEvent {
    QString module;
    QString event;
    LogFields fields;
};

class DiagnosticsRecorder {
public:
    MenuBarDiagnostics sink() {
        return [this](const QString& module, const QString& event, const LogFields& fields) {
            events.push_back({module, event, fields});
        };
    }
    int count(const QString& event) const {
        int found = 0;
        for (const RecordedEvent& recorded : events) found += recorded.event == event ? 1 : 0;
        return found;
    }
    std::vector<QString> modulesOf(const QString& event) const {
        std::vector<QString> modules;
        for (const RecordedEvent& recorded : events) {
            if (recorded.event == event) modules.push_back(recorded.module);
        }
        return modules;
    }
    std::vector<RecordedEvent> events;
};

// A `size` x `size` glyph at 2 pixels per point: a black square inset by `inset` on
// every side, as a template.
inline StatusImage squareGlyph(double size = 18, double inset = 0) {
    QImage image(int(size * 2), int(size * 2), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), Qt::black);
    painter.end();
    return StatusImage{image, true};
}

// Noto Sans Mono CJK SC draws Latin letters and digits half an em wide.
inline const QString kMonoFamily = QStringLiteral("Noto Sans Mono CJK SC");
inline QFont monoFont(int pixels = 14) {
    QFont font(kMonoFamily);
    font.setPixelSize(pixels);
    return font;
}
inline bool monoFontInstalled() { return QFontInfo(monoFont()).family() == kMonoFamily; }

// Gives every item of the fake bar a window the way the strip lays them out: right
// aligned with an 8 px margin and 4 px between shown items, 24 high at the top of
// the primary screen; hidden items get an invisible, empty window.
inline void placeItems(FakeStatusBar& bar) {
    double right = 1440 - 8;
    const QList<StatusItem*> items = bar.orderedItems();
    if (!bar.reportsGeometry()) {
        // A bar like the tray gives its items no windows at all.
        for (StatusItem* item : items) static_cast<FakeStatusItem*>(item)->fakeButton()->setWindow(std::nullopt);
        return;
    }
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = static_cast<FakeStatusItem*>(*it);
        FakeStatusButton* button = item->fakeButton();
        if (!item->isVisible()) {
            button->setFrame(QRectF(right, 0, 0, 24));
            StatusItemWindow window = *button->window();
            window.visible = false;
            button->setWindow(window);
            continue;
        }
        const double width = item->occupiedWidth();
        button->setFrame(QRectF(right - width, 0, width, 24));
        right -= width + 4;
    }
}

// A snapshot with one open to-do, selected, titled `title`.
inline TodoSnapshot selectedTodo(const QString& title) {
    TodoItem item;
    item.id = QUuid(0x11111111, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    item.title = title;
    item.createdAt = Date(100);
    TodoSnapshot snapshot;
    snapshot.active = {item};
    snapshot.selectedID = item.id;
    return snapshot;
}

// A clock session on `itemID` that has run `elapsed` seconds by `now` (still
// running), or stopped there when `phase` is paused or expired.
inline ClockSession sessionOn(const QUuid& itemID, ClockMode mode, ClockPhase phase, double elapsed, Date now,
                              std::optional<double> duration = std::nullopt) {
    ClockSession session;
    session.id = QUuid(0x22222222, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2);
    session.itemID = itemID;
    session.mode = mode;
    session.phase = phase;
    session.duration = duration;
    if (phase == ClockPhase::running) {
        session.runStartedAt = now.addingSeconds(-elapsed);
    } else {
        session.elapsedBeforeRun = elapsed;
    }
    return session;
}

}  // namespace quillon::testing
