#pragma once
// Every text of the alert music picker in Chinese and English. The picker shows
// one of each pair through the translate function its settings page hands it.
#include <QString>

#include "preferences/sound/ReminderMusic.h"

namespace quillon {

struct BilingualText {
    QString chinese;
    QString english;
};

namespace musicPickerText {

BilingualText builtIn(ReminderMusic music);
BilingualText addEntry();
BilingualText removeEntry();
BilingualText menuLabel();
BilingualText preview();
BilingualText stopPreview();
BilingualText errorTitle();
BilingualText errorButton();
// The English sentences that replace the failure's own description.
QString importFailedEnglish();
QString removalFailedEnglish();
BilingualText confirmationTitle();
BilingualText removeButton();
BilingualText cancelButton();
// The confirmation's explanation around the music's file name and the product name
// (each side gets the product name of its own language from the caller).
BilingualText confirmationText(const QString& filename, const QString& productName);
// The name of the file chooser's filter.
BilingualText audioFilesFilter();

}  // namespace musicPickerText
}  // namespace quillon
