#pragma once

#include "platform/data/DataSet.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace admin {

/// The fixed pictures of the three kinds of work that the odontogram draws by itself.
enum OdontogramPicture { ProsthesisPicture = 9, FillingPicture = 10, BridgePicture = 20 };

/// The picture of a group or treatment: that of its kind of work, or else the one chosen for it.
int odontogramPicture(bool filling, bool bridge, bool prosthesis, int chosen);

/// How a group or a treatment of the dental speciality is drawn on the odontogram: per tooth or general, a filling,
/// a bridge or a prosthesis, and its picture. `prefix` is "GRT" or "TRA", as the columns are named.
class OdontogramOptions : public forms::Panel {
    Q_OBJECT

public:
    OdontogramOptions(data::DataSet& set, const QString& prefix, const QString& perTooth);

    /// Recomputes the picture and shows the row's options.
    void follow();

private:
    void kindClicked(QCheckBox* box);
    void placeClicked();
    void choosePicture();
    bool anyKind() const;
    QString column(const QString& suffix) const { return m_prefix + suffix; }

    data::DataSet& m_set;
    QString m_prefix;
    QRadioButton* m_perTooth;
    QRadioButton* m_general;
    QCheckBox* m_filling;
    QCheckBox* m_bridge;
    QCheckBox* m_prosthesis;
    QLabel* m_picture;
    QLabel* m_pictureName;
    QPushButton* m_choose;
};

}  // namespace admin
