#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>

class QMenuBar;
class QToolBar;

namespace db {
class Connection;
}

/// The session and the settings that every window reads.
struct TFValors {
    // The user, written by the login
    int Usuari = 0;
    QString NomUsuari;  ///< empty until somebody logs in
    int NivellUsuari = 10;
    int PerfilUsuari = -1;
    QString ClauUsuari;  ///< the password as stored
    QString Accessos;    ///< the menu mask, decoded
    QString Paleta;
    int MaxBotons = 0;
    int Especial = 0;

    // The session
    QDate DataSessio;
    int Modul = 0;             ///< the current speciality
    bool FiltreModul = false;  ///< lookups keep to the current speciality
    QString CampModul;
    int Exercici = 0;
    QVariant UltimaConsulta;  ///< the last value chosen in the lookup dialog
    int MesosCalendari = 1;
    QString BaseDades;  ///< the main database's connection string

    // The clinic's settings, read by CargaParametres
    int Idioma = 1;  ///< 0 Catalan, 1 Castellano, 2 Mexico, 3 Portuguese, 4 Rep. Dominicana, 5 English, 6 French
    QString IdRegistre;
    QString RutaHID;
    QString NomClinica;
    int TempsRefresc = 900000;  ///< milliseconds
    bool TractamentDirecte = false;
    bool ValidarNIF = false;
    bool GrisQuestionaris = false;
    bool UsaDiumenge = false;
    bool MoureCitesBox = false;
    int OrdreAgenda = 0;
    QString Moneda = "€";
    int Decimals = 2;
    int MinCaractersClau = 0;
    bool Accidents = false;
    int CaducitatDades = 0;  ///< days
    int ProfessionalUrgencies = 0;
    bool ItemsUpdate = false;
    bool EditarAcceptats = true;
    int UnitatPerLinia = 0;
    bool FacturarPlaTerap = true;
    bool AconsellarMail = false;
    bool EmailBenvinguda = false;
    bool NoMovCaixaTancada = false;
    QString ClientEspecial;
    QString UrlAjuda;
    bool CitaOnLine = false;

    // Section APLICACION of AMBRELA.INI
    QString Desenvolupament;
    QString AppComptabilitat;
    QString MarcaAigua;
    QColor ColorFons = Qt::black;
    bool Seoga = false;
    bool Historic = false;

    // Switches of the user interface
    bool UsaSeguretat = false;  ///< the rights layer decides, rather than the menu masks
    bool Auditar = false;
    bool GravarTextos = false;
    bool AplicarTextos = false;
    bool CentrarFormularis = false;
    bool MissatgesNous = false;
    bool PreviewEditable = true;
    bool ParametresLlistats = false;
    QMenuBar* MenuPrincipal = nullptr;
    QToolBar* BarraBotons = nullptr;
    QColor ColorDegradat1{0x61, 0x76, 0xB4};
    QColor ColorDegradat2{0xE0, 0xEF, 0xF1};
    QString TitolPrograma;

    /// Reads the clinic's settings. Windows that save them call core::reloadSettings() instead.
    void CargaParametres(db::Connection& db);

    /// Turns on the switches that a session of the main program works with.
    void useSessionSwitches();
};

extern TFValors FValors;
