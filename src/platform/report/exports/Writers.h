#pragma once

#include "platform/report/render/Document.h"

namespace report {

QByteArray writeCsv(const Document& document);
QByteArray writeExcel(const Document& document);
QByteArray writeHtml(const Document& document);
QByteArray writePdf(const Document& document);
QByteArray writeRtf(const Document& document);
QByteArray writeTiff(const Document& document);
QByteArray writeText(const Document& document);
QByteArray writeXml(const Document& document);
QByteArray writeDotMatrix(const Document& document);

/// Marks that stand level with each other, from left to right.
using MarkRow = std::vector<const Mark*>;

/// The rows of a sheet, from the top, made of the marks that `wanted` accepts.
std::vector<MarkRow> rowsOf(const Sheet& sheet, bool (*wanted)(const Mark&));
bool saysSomething(const Mark& mark);

/// The whole document as one table without its page furniture. An empty cell is null.
std::vector<MarkRow> tableOf(const Document& document);

}  // namespace report
