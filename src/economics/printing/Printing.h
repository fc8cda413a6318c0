#pragma once

class QWidget;

/// The patient's documents, printed with their series' template and in the patient's language.
namespace economics {

enum class ChargeListing { Invoice = 1013, Ticket = 1380 };

/// Prints a charge, invoice or credit document. A developer's installation opens the template in the designer instead.
void Imprimir_Factura(QWidget* owner, int charge, ChargeListing listing = ChargeListing::Invoice);

/// Prints the receipt of a movement of that document, or of the transfer that the document is half of.
void Imprimir_Rebut(QWidget* owner, int charge, int movement);

}  // namespace economics
