/*
 * Works out the bar zones of sway's outputs in two steps. The first pairs active outputs with
 * their visible workspaces from the two JSON answers; the second asks desktopShieldAreas for the
 * zones and makes them relative to their output. An answer that does not parse yields an empty
 * list, not an error.
 */
#include "platform/menubar/SwayBarZones.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/menubar/DesktopShieldAreas.h"
#include "platform/menubar/SwayIpc.h"

namespace quillon {

QList<SwayOutputArea> swayOutputAreas(const QByteArray& outputsPayload, const QByteArray& workspacesPayload) {
    const QJsonArray workspaces = QJsonDocument::fromJson(workspacesPayload).array();
    QList<SwayOutputArea> areas;
    for (const QJsonValue& value : QJsonDocument::fromJson(outputsPayload).array()) {
        const QJsonObject output = value.toObject();
        if (!output.value(QStringLiteral("active")).toBool()) continue;
        const QString name = output.value(QStringLiteral("name")).toString();
        // Workspaces are matched by output name, and the break keeps at most one area per output.
        for (const QJsonValue& candidate : workspaces) {
            const QJsonObject workspace = candidate.toObject();
            if (!workspace.value(QStringLiteral("visible")).toBool() ||
                workspace.value(QStringLiteral("output")).toString() != name) {
                continue;
            }
            areas.append({name, swayipc::rectOf(output), swayipc::rectOf(workspace)});
            break;
        }
    }
    return areas;
}

QList<OutputBarZones> barZones(const QList<SwayOutputArea>& areas, const QList<QRect>& ownWindows) {
    QList<OutputBarZones> result;
    for (const SwayOutputArea& area : areas) {
        if (area.rect.isEmpty()) continue;
        const QList<QRect> zones = desktopShieldAreas(area.rect, area.usable, ownWindows);
        if (zones.isEmpty()) continue;
        OutputBarZones output{area.output, area.rect, {}};
        // An output at (1920, 0) with a zone at (1920, 1050) gets that zone at (0, 1050).
        for (const QRect& zone : zones) output.zones.append(zone.translated(-area.rect.topLeft()));
        result.append(std::move(output));
    }
    return result;
}

}  // namespace quillon
