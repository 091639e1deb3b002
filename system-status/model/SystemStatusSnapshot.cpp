/*
 * Makes the snapshot without readings, in which only memoryTotal is set, so the memory detail can
 * still read "Used — / 16 GB".
 */
#include "system-status/model/SystemStatusSnapshot.h"

#include "platform/system/LinuxSystemReadings.h"

namespace quillon {

SystemStatusSnapshot SystemStatusSnapshot::empty() {
    SystemStatusSnapshot snapshot;
    snapshot.memoryTotal = LinuxSystemReadings::machinePhysicalMemory();
    return snapshot;
}

}  // namespace quillon
