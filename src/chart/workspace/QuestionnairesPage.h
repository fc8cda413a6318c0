#pragma once

#include "chart/workspace/VisitPages.h"

struct QuestionnaireServices;

namespace chart {

/// The visit's page of the patient's questionnaires, where the visit fills in new ones.
VisitPageMaker questionnairesPage();

/// What the questionnaires frame needs of the session: the user, the data-age rule, the question and the audit.
QuestionnaireServices questionnaireServices();

}  // namespace chart
