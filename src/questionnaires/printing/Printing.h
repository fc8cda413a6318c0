#pragma once

#include "platform/report/model/Template.h"

#include <QByteArray>

namespace questionnaires {

class QuestionnairePage;

/// What a questionnaire is printed for: the filled one, the blank form, or its PDF.
enum class PrintMode { Filled, Empty, Pdf };

struct PrintOptions {
    PrintMode mode = PrintMode::Filled;
    /// Pages on which nothing was answered are left out (never of the blank form).
    bool onlyPagesWithData = true;
    /// Empty text boxes that are underlined on screen print their rule.
    bool greyUnderlines = false;
    /// The report's name is in Catalan.
    bool catalan = false;
};

/// The report of a questionnaire as its page shows it: one report page per page of the design, or, for a design with
/// containers, one band per open container holding what it holds. Positions are the page's pixels.
report::Template questionnaireTemplate(const QuestionnairePage& page, const PrintOptions& options = {});

/// The PDF of the filled questionnaire; empty when the page shows none.
QByteArray questionnairePdf(const QuestionnairePage& page);

}  // namespace questionnaires
