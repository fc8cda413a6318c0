#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

class QWidget;
class TfrImatges;
class TMainForm;

/// Windows that the patient record opens when the program has them. While one is not set, its buttons are out of sight.
namespace patients {

/// Edits or acquires a picture, starting from `picture`; nothing when the user did not save.
inline std::function<std::optional<QByteArray>(QWidget* owner, const QByteArray& picture, const QString& caption)>
    editPicture;

/// Prints a patient's data-protection consent, or has it signed.
inline std::function<void(QWidget* owner, int patient)> printConsent;

/// The outside imaging programs' window, for a patient.
inline std::function<void(QWidget* owner, int patient)> openImagingLinks;

/// The video capture window, whose stills go into the store shown.
inline std::function<void(TfrImatges* store)> captureVideo;
/// The same, whose still replaces the editor's picture.
inline std::function<void(TMainForm* editor)> captureStill;

}  // namespace patients
