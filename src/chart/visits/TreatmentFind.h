#pragma once

#include "controls/lookup/Find.h"

namespace chart {

/// The "Tratamiento" field of a visit's line: a code among the treatments of the visit's speciality and tariff.
/// found() has the columns of the procedure tariff_treatments, and fills the line's TRAREGISTRE. A code that is not
/// among them is refused with the text `unknown`.
class TreatmentFind : public TDBFind {
    Q_OBJECT

public:
    TreatmentFind(const QString& name, data::DataSet& lines, const QString& unknown);

    void offer(int speciality, int tariff, QDate date);

    /// Whether a treatment is chosen and has that flag, such as TRAPECES.
    bool has(const QString& flag) const { return found() && found()[flag].toBool(); }
};

}  // namespace chart
