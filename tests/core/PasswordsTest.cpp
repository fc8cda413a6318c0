#include "core/security/Passwords.h"
#include "core/security/MenuMasks.h"
#include "core/security/Users.h"
#include "support/Clinic.h"

using Passwords = Clinic;

TEST_F(Passwords, AreHashedButTheOldCodingIsStillUnderstood)
{
    const QString hash = core::hashPassword(" Clave ñ ");
    EXPECT_TRUE(hash.startsWith("$argon2id$v=19$m=19456,t=2"));
    EXPECT_TRUE(core::passwordMatches("Clave ñ", hash, 0));
    EXPECT_FALSE(core::passwordMatches("clave ñ", hash, 0));
    EXPECT_FALSE(core::passwordMatches(hash, hash, 0));

    EXPECT_EQ(CodificaClau("AB", 0), "DB");
    const QString awkward = "z{|}~~~ÿñ, \"x";
    for (const int level : {0, 1, 10})
        EXPECT_TRUE(core::passwordMatches(awkward, CodificaClau(awkward, level), level)) << level;
    EXPECT_FALSE(core::passwordMatches("CLAVE", CodificaClau("CLAVE", 1), 2));
    EXPECT_FALSE(core::passwordMatches("  ", "", 1));

    EXPECT_EQ(Desencripta(Encripta("smtp.example", 70000), 70000), "smtp.example");
    EXPECT_NE(Desencripta(Encripta("smtp.example", 1), 2), "smtp.example");
}

TEST_F(Passwords, TheStateKeepsItsStoredForm)
{
    // Made with another implementation of the cipher.
    const auto state = EstatUsuari::deciphered("IF7j9+iGrukf9np4zEzliUVkZhY=", "ANA");
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->blocked);
    EXPECT_EQ(state->lastChange, QDate(2024, 2, 1));
    EXPECT_THAT(state->passwords, testing::ElementsAre("", "a,b", "DB"));
    EXPECT_EQ(state->enciphered("ANA"), "IF7j9+iGrukf9np4zEzliUVkZhY=");
    EXPECT_FALSE(EstatUsuari::deciphered("IF7j9+iGrukf9np4zEzliUVkZhY=", "EVA"));
}

TEST_F(Passwords, MenuMasksHideDisableAndPickTheQuickButtons)
{
    QMenuBar bar;
    QToolBar buttons;
    QMenu* menu = bar.addMenu("&Agenda");
    menu->menuAction()->setProperty("tag", 1);
    menu->addSeparator();
    for (const int tag : {2, 3, 4, 200})
        menu->addAction("Entrada")->setProperty("tag", tag);
    db.execute("update s_usuaris set usraccessos = :mask where usrregistre = -1", {{"mask", CodificaClau("1011", 1)}});
    FValors.Accessos = "1121";
    FValors.Paleta = "00,00,01,02,";
    FValors.MaxBotons = 3;
    FValors.UsaSeguretat = false;
    FValors.MenuPrincipal = &bar;
    FValors.BarraBotons = &buttons;

    AplicaPermisosMenu(bar);
    CarregaBotonsUsuari();
    const QList<QAction*> entries = menu->actions();
    EXPECT_FALSE(entries[1]->isVisible());
    EXPECT_TRUE(entries[2]->isVisible() && !entries[2]->isEnabled());
    EXPECT_EQ(buttons.actions(), QList{entries[3]});

    QStringList captions;
    QStringList codes;
    EXPECT_TRUE(LlistaMenu(captions, codes, bar));
    EXPECT_EQ(codes.mid(0, 2), (QStringList{"000000 0001", "000002 0002"}));
}
