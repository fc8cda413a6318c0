#pragma once

namespace admin {

class CataloguePage;

// What some catalogues do besides keeping their rows.

/// The initial company cannot be deleted nor lose its name, and a company with invoices cannot be deleted at all.
/// New companies take the first free series.
void addCompanyRules(CataloguePage& page);
/// New users get a provisional password; renaming keeps what is kept under the name; the last administrator stays.
void addUserRules(CataloguePage& page);
void addBoxTimetable(CataloguePage& page);
void addSpecialityRules(CataloguePage& page);
void addPrescriptionRules(CataloguePage& page);

}  // namespace admin
