#pragma once

#include "platform/report/render/Document.h"

#include <QMarginsF>

class QWidget;

namespace report {

/// Asks for the paper, its orientation and the margins, in a dialog named "FPaginaPreview". False when cancelled.
bool askPageSetup(QWidget* parent, QSizeF& paper, QMarginsF& margins);

/// Asks for the recipients, the format and the mail server, in a dialog named "FCorreoPreview", and sends the
/// document attached. False when cancelled; throws net::NetworkError when the server refuses it.
bool mailDocument(QWidget* parent, const Document& document);

}  // namespace report
