/*
 * Starts the application through BancApplication in many setups and checks what start-up does. It
 * covers refusing a second copy or a blocked lock, resetting settings, fetching or keeping the
 * channel list, finding the player, placing and fading in the window, restoring the last channel
 * and favourites, and refusing files that are not regular or too large. Each test writes
 * Kelmor.ini and Kelmor.cfg into the bench's program folder before demarrer(). It then reads back
 * the files, the recorded dialogs, the player launches and the web requests. An inotify watcher
 * counts opens, creations and renames to check how often files are read and written.
 */
#include "support/Attente.h"
#include "shell/clsSysTray.h"
#include "support/BancApplication.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <deque>
#include <functional>
#include <optional>
#include <vector>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kQuestionListe = "La liste des chaînes est introuvable.\n\nSouhaitez-vous la télécharger ?";

// Empty pieces are dropped, so a trailing newline adds no line.
QStringList lignes(const QByteArray& t)
{
    return QString::fromUtf8(t).split('\n', Qt::SkipEmptyParts);
}

// Returns what follows the first key= line. The marker <absent> tells a missing key from an empty
// value: "CHA1=" gives "", while no CHA1 line gives <absent>.
QString valeur(const QByteArray& fichier, const QString& cle)
{
    for (const QString& l : lignes(fichier))
        if (l.startsWith(cle + "="))
            return l.mid(cle.size() + 1);
    return "<absent>";
}

QListWidget* listeChaines(BancApplication& b)
{
    return b.fond->findChild<QListWidget*>("Chaînes");
}
}  // namespace

TEST(Demarrage, SecondCopyOnlySaysSoEvenWithReset)
{
    BancApplication b;
    // seule=false makes the single-instance check find another copy: the /r reset must not run
    // then, only the one message.
    b.instance.seule = false;
    EXPECT_FALSE(b.demarrer({"/r"}));
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(b.dialogues.messages[0], (Message{Message::Exclamation, "Kelmor est déjà lancé."}));
}

TEST(Demarrage, ALockThatCannotBeWrittenSaysSoAndNotThatKelmorRuns)
{
    BancApplication b;
    b.instance.seule = false;
    // echec picks the failure the lock reports. DossierInaccessible must be told as an unwritable
    // program folder, not as a running copy.
    b.instance.echec = InstanceUnique::Resultat::DossierInaccessible;
    EXPECT_FALSE(b.demarrer());
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(b.dialogues.messages[0].genre, Message::Exclamation);
    EXPECT_EQ(b.dialogues.messages[0].texte,
              "Kelmor ne peut pas écrire dans son dossier :\n" + b.programme() +
                  "\nVérifiez que ce dossier est accessible en écriture et que le disque n'est pas plein.");
}

TEST(Demarrage, ALockInTheWayIsToldWithWhatToRemoveAndNotAsAnotherCopy)
{
    const QString chemin = "/home/u/.local/share/Kelmor/Kelmor.lock";
    // A fresh bench for each result keeps the messages apart. The window must stay hidden and
    // exactly one exclamation be shown, and its text is returned. machine matters only for
    // VerrouAutreMachine.
    const auto message = [&](InstanceUnique::Resultat r, const QString& machine = {}) {
        BancApplication b;
        b.instance.seule = false;
        b.instance.echec = r;
        b.instance.chemin = chemin;
        b.instance.machine = machine;
        EXPECT_FALSE(b.demarrer({"/r"}));
        EXPECT_FALSE(b.fond->isVisible());
        EXPECT_EQ(b.dialogues.messages.size(), 1u);
        EXPECT_EQ(b.dialogues.messages.at(0).genre, Message::Exclamation);
        return b.dialogues.messages.at(0).texte;
    };
    EXPECT_EQ(message(InstanceUnique::Resultat::VerrouPasUnFichier),
              "Kelmor ne peut pas vérifier s'il est déjà lancé :\n"
              "le nom de son fichier de verrou est pris par un dossier\n"
              "ou un autre élément qui n'est pas un fichier :\n" + chemin +
              "\n\nSupprimez ou renommez cet élément, puis relancez Kelmor.");
    EXPECT_EQ(message(InstanceUnique::Resultat::VerrouIllisible),
              "Le fichier de verrou de Kelmor est endommagé, sans doute par un arrêt brutal :\n" + chemin +
              "\n\nSi Kelmor n'est pas déjà lancé, supprimez ce fichier, puis relancez Kelmor.");
    EXPECT_EQ(message(InstanceUnique::Resultat::VerrouAutreMachine, "salon"),
              "Kelmor semble déjà lancé sur l'ordinateur « salon »\navec le même dossier.\n\n"
              "S'il ne l'est pas (par exemple si cet ordinateur a été renommé\n"
              "depuis), supprimez le fichier suivant, puis relancez Kelmor :\n" + chemin);
    // DejaLancee is the only result told as another running copy.
    EXPECT_EQ(message(InstanceUnique::Resultat::DejaLancee), "Kelmor est déjà lancé.");
}

TEST(Demarrage, ResetDeletesOnlyTheSettingsAndEnds)
{
    BancApplication b;
    b.ecrire("Kelmor.ini", "SORT=1\n");
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1"}));
    b.dialogues.reponses = {true};
    // The reset switch is found whatever its case and inside a longer argument: A/R/M holds /R.
    // The yes deletes Kelmor.ini only, and demarrer() returns false as the program ends.
    EXPECT_FALSE(b.demarrer({"--x", "A/R/M"}));  // found in capitals, inside a longer argument
    EXPECT_TRUE(b.dialogues.messages[0].texte.startsWith("La réinitialisation des paramètres d'Kelmor"));
    EXPECT_EQ(b.dialogues.messages.back().texte, "Les paramètres d'Kelmor ont été réinitialisés.");
    EXPECT_FALSE(QFileInfo::exists(b.programme() + "Kelmor.ini"));
    EXPECT_TRUE(QFileInfo::exists(b.programme() + "Kelmor.cfg"));

    BancApplication non;
    non.ecrire("Kelmor.ini", "SORT=1\n");
    // With no answer queued the reset is declined, and the settings stay byte for byte.
    EXPECT_FALSE(non.demarrer({"/r"}));
    EXPECT_EQ(non.dialogues.messages.back().texte, "Les paramètres d'Kelmor n'ont pas été réinitialisés.");
    EXPECT_EQ(non.lire("Kelmor.ini"), "SORT=1\n");
}

TEST(Demarrage, SwitchesAreNotReadFromTheProgramPath)
{
    BancApplication b;
    b.installerVlc();
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1"}));
    // The one argument is the program's own path; its /r and /m segments must not count as
    // switches, so the start is not minimised.
    EXPECT_TRUE(b.app->Form_Load({"/opt/r/m/kelmor"}));
    EXPECT_FALSE(b.app->demarreMinimise());
}

TEST(Demarrage, MissingChannelListDeclinedEndsWithoutSaving)
{
    BancApplication b;
    b.installerVlc();
    // No list on disk and no answer queued: the download is declined, a closing notice follows and
    // no settings file is written.
    EXPECT_FALSE(b.demarrer());
    ASSERT_EQ(b.dialogues.textes(),
              QStringList({kQuestionListe, "La liste des chaînes est nécessaire à Kelmor.\n\nKelmor va maintenant s'arrêter."}));
    EXPECT_FALSE(QFileInfo::exists(b.programme() + "Kelmor.ini"));
}

TEST(Demarrage, FirstStartDownloadsTheListAndWritesTheSettings)
{
    BancApplication b;
    b.installerVlc();
    // The fake web serves this list. The yes downloads it, fills the list widget, selects row 0,
    // and writes the version and the player's path into the settings.
    b.servirPlaylist(BancApplication::playlist({"France 2", "Télé Bleue"}));
    b.dialogues.reponses = {true};
    ASSERT_TRUE(b.demarrer());
    EXPECT_EQ(b.dialogues.textes(), QStringList{kQuestionListe});
    EXPECT_EQ(listeChaines(b)->count(), 2);
    EXPECT_EQ(listeChaines(b)->item(1)->text(), "Télé Bleue");
    EXPECT_EQ(listeChaines(b)->currentRow(), 0);
    const QByteArray ini = b.lire("Kelmor.ini");
    EXPECT_EQ(valeur(ini, "VERS"), "Version 1.4");
    EXPECT_EQ(valeur(ini, "PATH"), b.dossiers.path["vlc"]);
    EXPECT_EQ(b.lecteurs.fermeturesRestes, 1);
    EXPECT_TRUE(b.app->parties().horloge.isActive());
    EXPECT_TRUE(b.fond->windowTitle().startsWith("Kelmor - "));
}

TEST(Demarrage, UnreachableBoxOnFirstStartEnds)
{
    BancApplication b;
    b.installerVlc();
    b.dialogues.reponses = {true};
    // Nothing is served, so the download fails: start-up ends with an exclamation and leaves no
    // settings file.
    EXPECT_FALSE(b.demarrer());
    EXPECT_EQ(b.dialogues.messages.back().genre, Message::Exclamation);
    EXPECT_TRUE(b.dialogues.messages.back().texte.startsWith("La liste des chaînes Free est absente"));
    EXPECT_FALSE(QFileInfo::exists(b.programme() + "Kelmor.ini"));
}

TEST(Demarrage, AutomaticCheckFetchesTheMissingListWithoutAsking)
{
    BancApplication b;
    b.installerVlc();
    // CFGA=1 fetches a missing list without asking.
    b.ecrire("Kelmor.ini", "CFGA=1\n");
    b.servirPlaylist(BancApplication::playlist({"Arte"}));
    ASSERT_TRUE(b.demarrer());
    EXPECT_TRUE(b.dialogues.messages.empty());
    EXPECT_EQ(listeChaines(b)->count(), 1);
}

TEST(Demarrage, StartUpChecksWaitBrieflyButAMissingListIsAFullDownload)
{
    BancApplication b;
    b.installerVlc();
    b.ecrire("Kelmor.ini", "CFGA=1\nEXEA=1\n");
    // The stored list is only compared, and so is the version: a box that never answers
    // holds the start for the short wait, not for a download's.
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"Arte"}));
    ASSERT_TRUE(b.demarrer());
    // With a list on disk, both requests are only checks and carry kDelaiVerificationMs. Without
    // one, the full download is requested with 0 instead of the short delay.
    EXPECT_EQ(b.web.demandes, QStringList({b.adresses.playlist(), b.adresses.fichierVersion()}));
    EXPECT_EQ(b.web.delais, QList<int>({kDelaiVerificationMs, kDelaiVerificationMs}));

    BancApplication sansListe;
    sansListe.installerVlc();
    sansListe.ecrire("Kelmor.ini", "CFGA=1\n");
    sansListe.servirPlaylist(BancApplication::playlist({"Arte"}));
    ASSERT_TRUE(sansListe.demarrer());
    EXPECT_EQ(sansListe.web.delais, QList<int>{0});
}

TEST(Demarrage, LastChannelRules)
{
    const QByteArray liste = BancApplication::playlist({"TF1", "M6", "Arte"});
    {
        BancApplication b;  // not remembered: the first channel, whatever CHA1 says
        b.installerVlc();
        b.ecrire("Kelmor.cfg", liste);
        b.ecrire("Kelmor.ini", "CHA0=0\nCHA1=Arte\n");
        ASSERT_TRUE(b.demarrer());
        EXPECT_EQ(b.app->parties().session.chaineSelectionnee, 0);
    }
    {
        BancApplication b;
        b.installerVlc();
        b.ecrire("Kelmor.cfg", liste);
        // With CHA0=1 the named channel, the last of three, is selected and its name shows in
        // ProgChaîne. ChaîneP is disabled at the last row, while ChaîneM stays enabled.
        b.ecrire("Kelmor.ini", "CHA0=1\nCHA1=Arte\n");
        ASSERT_TRUE(b.demarrer());
        EXPECT_EQ(b.app->parties().session.chaineSelectionnee, 2);
        EXPECT_EQ(b.fond->findChild<QLabel*>("ProgChaîne")->text(), "Arte");
        EXPECT_FALSE(bouton(*b.fond, "ChaîneP")->isEnabled());
        EXPECT_TRUE(bouton(*b.fond, "ChaîneM")->isEnabled());
    }
    {
        BancApplication b;  // remembered channel gone: nothing selected, and it is not written back
        b.installerVlc();
        b.ecrire("Kelmor.cfg", liste);
        b.ecrire("Kelmor.ini", "CHA0=1\nCHA1=Canal disparu\n");
        ASSERT_TRUE(b.demarrer());
        EXPECT_EQ(b.app->parties().session.chaineSelectionnee, -1);
        EXPECT_EQ(listeChaines(b)->currentRow(), -1);
        // "" rather than <absent>: the key is saved, but empty.
        EXPECT_EQ(valeur(b.lire("Kelmor.ini"), "CHA1"), "");
    }
    {
        BancApplication b;  // a stored playlist without any channel counts as no list at all
        b.installerVlc();
        b.ecrire("Kelmor.cfg", "#EXTM3U\n");
        // With no answer queued, the download question is declined and start-up ends, leaving the
        // header-only file untouched.
        EXPECT_FALSE(b.demarrer());
        EXPECT_EQ(b.dialogues.messages.front(), (Message{Message::Question, kQuestionListe}));
        EXPECT_EQ(b.lire("Kelmor.cfg"), "#EXTM3U\n");
    }
}

TEST(Demarrage, PlayerSearchOrder)
{
    BancApplication b;
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1"}));
    // The stored PATH points nowhere, and installerVlc puts a player on the search path; the
    // executable script in the program folder must still be chosen and saved.
    b.ecrire("Kelmor.ini", "PATH=/nulle/part/vlc\n");
    b.installerVlc();
    // One in the program's folder wins over the PATH.
    b.ecrire("vlc", "#!/bin/sh\n");
    QFile(b.programme() + "vlc").setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(b.demarrer());
    EXPECT_EQ(valeur(b.lire("Kelmor.ini"), "PATH"), b.programme() + "vlc");
}

TEST(Demarrage, PlayerDialogAcceptsOnlyAPlayerName)
{
    BancApplication b;
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1"}));
    const QString vrai = b.installerVlc();
    // Clearing dossiers.path hides the installed player, so start-up asks for its file. The chosen
    // file, named vlc, is accepted and stored as cheminVLC.
    b.dossiers.path.clear();
    b.dialogues.reponses = {true};
    b.dialogues.fichiers = {vrai};
    ASSERT_TRUE(b.demarrer());
    EXPECT_EQ(b.dialogues.titresFichier, QStringList{"Sélectionnez le fichier VLC (vlc)"});
    EXPECT_EQ(b.app->parties().session.parametres.cheminVLC, vrai);

    BancApplication refus;
    refus.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1"}));
    refus.dialogues.reponses = {true, true};
    // A file named VLC in capitals is refused, so the name check is case-sensitive. The offer to
    // download is then accepted: one item is opened through the bench's shell, start-up ends and
    // nothing is saved. mid(1) skips the first question.
    refus.dialogues.fichiers = {"/usr/bin/VLC"};
    EXPECT_FALSE(refus.demarrer());
    EXPECT_EQ(refus.dialogues.textes().mid(1),
              QStringList({"Le fichier vlc est introuvable.\n\nSouhaitez-vous télécharger VLC ?",
                           "VLC est nécessaire pour accéder au flux TV de Free.\nInstallez-le avant de relancer "
                           "Kelmor.\n\nKelmor va maintenant s'arrêter."}));
    EXPECT_EQ(refus.shell.ouverts.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(refus.programme() + "Kelmor.ini"));
}

TEST(Demarrage, WindowPosition)
{
    auto demarrerA = [](const QByteArray& ini) {
        auto b = std::make_unique<BancApplication>();
        b->installerVlc();
        b->ecrire("Kelmor.cfg", BancApplication::playlist({"TF1"}));
        b->ecrire("Kelmor.ini", ini);
        EXPECT_TRUE(b->demarrer());
        return b;
    };
    {
        // With CADR=0 a negative x is raised to 0, while y is kept.
        auto b = demarrerA("POS0=1\nCADR=0\nPOS1=-300\nPOS2=150\n");
        EXPECT_EQ(b->fond->position(), QPoint(0, 150));
    }
    {
        // CADR=1 keeps the window on screen: coordinates far past it become screen size minus
        // window size, and these clamped values replace pos1 and pos2.
        auto b = demarrerA("POS0=1\nCADR=1\nPOS1=999999\nPOS2=999999\n");
        const QSize ecran = b->fond->tailleEcran(), taille = b->fond->tailleFenetre();
        EXPECT_EQ(b->app->parties().session.parametres.pos1, ecran.width() - taille.width());
        EXPECT_EQ(b->app->parties().session.parametres.pos2, ecran.height() - taille.height());
    }
    {
        // With CADR=0 a large x is kept as stored, unlike the negative one above.
        auto b = demarrerA("POS0=1\nCADR=0\nPOS1=45000\nPOS2=30\n");
        EXPECT_EQ(b->app->parties().session.parametres.pos1, 45000);
    }
    {
        // POS0=0 ignores the stored position and centres the window horizontally, allowing 15
        // pixels either way.
        auto b = demarrerA("POS0=0\nPOS1=30\nPOS2=30\n");
        const QSize ecran = b->fond->tailleEcran(), taille = b->fond->tailleFenetre();
        EXPECT_NEAR(b->fond->position().x(), (ecran.width() - taille.width()) / 2, 15);
    }
}

TEST(Demarrage, MinimisedStartSkipsTheFadeButSaves)
{
    BancApplication b;
    b.installerVlc();
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1"}));
    b.ecrire("Kelmor.ini", "TRAN=1\nTVON=1\n");
    // /m starts minimised: no fade-in and no TV launch even with TVON=1, yet the settings are
    // written and the clock runs.
    ASSERT_TRUE(b.demarrer({"/m"}));
    EXPECT_TRUE(b.app->demarreMinimise());
    EXPECT_TRUE(!b.fond->isVisible() || b.fond->isMinimized()) << "minimised, not faded in";
    EXPECT_TRUE(b.lecteurs.lancements.empty());
    EXPECT_EQ(valeur(b.lire("Kelmor.ini"), "VERS"), "Version 1.4");
    EXPECT_TRUE(b.app->parties().horloge.isActive());
}

TEST(Demarrage, FadeInSteps)
{
    BancApplication b;
    b.installerVlc();
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1"}));
    ASSERT_TRUE(b.demarrer());
    EXPECT_TRUE(b.fond->isVisible());
    // 32 opacity values, from 0 up to 248.
    const auto etapes = EtapesFondu();
    ASSERT_EQ(etapes.size(), 32u);
    EXPECT_EQ(etapes.front(), 0);
    EXPECT_EQ(etapes.back(), 248);
    // The steps run from the event loop: start-up is over before the window is opaque.
    EXPECT_LT(b.fond->windowOpacity(), 1.0);
    // attendreQue polls for up to 3000 ms until the event loop has run the steps to full opacity.
    EXPECT_TRUE(attendreQue([&b] { return b.fond->windowOpacity() == 1.0; }, 3000));
}

TEST(Demarrage, FavouritesInFrontWhenAsked)
{
    // FAVI decides whether favourites start in front; the Fav button is bold when they are, and a
    // click flips both.
    for (const bool favi : {false, true}) {
        BancApplication b;
        b.installerVlc();
        b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1"}));
        b.ecrire("Kelmor.ini", favi ? "FAVI=1\n" : "FAVI=0\n");
        ASSERT_TRUE(b.demarrer());
        EXPECT_EQ(bouton(*b.fond, "Fav")->font().bold(), favi);
        bouton(*b.fond, "Fav")->click();
        EXPECT_EQ(bouton(*b.fond, "Fav")->font().bold(), !favi);
    }
}

TEST(Demarrage, AFileThatIsNotARegularOneOrTooBigEndsTheStartNamingItAndStaysAsItWas)
{
    struct Cas {
        const char* nom;
        std::function<void(const QString& chemin)> poser;
        const char* raison;
    };
    // The cases are a FIFO, a symlink to /dev/zero, and a list one byte over 8 MiB
    // (8*1024*1024+1). A FIFO with no writer would block a read, and /dev/zero never ends, so
    // start-up must refuse each kind by name and reason.
    const std::vector<Cas> cas = {
        {"Kelmor.ini", [](const QString& c) { ASSERT_EQ(::mkfifo(QFile::encodeName(c).constData(), 0600), 0); },
         "ce n'est pas un fichier ordinaire."},
        {"Kelmor.cfg", [](const QString& c) { ASSERT_EQ(::mkfifo(QFile::encodeName(c).constData(), 0600), 0); },
         "ce n'est pas un fichier ordinaire."},
        {"Kelmor.ini", [](const QString& c) { ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(c).constData()), 0); },
         "ce n'est pas un fichier ordinaire."},
        {"Kelmor.cfg",
         [](const QString& c) {
             QFile f(c);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.resize(8 * 1024 * 1024 + 1));
         },
         "il dépasse 8 Mo."},
    };
    for (const Cas& k : cas) {
        BancApplication b;
        b.installerVlc();
        b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1", "Arte"}));
        b.ecrire("Kelmor.ini", "CFGA=0\nCHA1=Arte\n");
        const QString chemin = b.programme() + k.nom;
        // The file written just above is removed first, because mkfifo and symlink fail on a name
        // that exists.
        QFile::remove(chemin);
        k.poser(chemin);
        EXPECT_FALSE(b.demarrer()) << k.nom;
        ASSERT_EQ(b.dialogues.messages.size(), 1u) << k.nom;
        EXPECT_EQ(b.dialogues.messages[0],
                  (Message{Message::Exclamation, "Le fichier " + chemin + " ne peut pas être lu :\n" + k.raison +
                                                     "\n\nSupprimez ou renommez ce fichier, puis relancez Kelmor.\n\n"
                                                     "Kelmor va maintenant s'arrêter."}))
            << k.nom;
        // Nothing replaced it: what the user put there is still there.
        EXPECT_FALSE(QFileInfo(chemin).isFile() && QFileInfo(chemin).size() < 1000) << k.nom;
        EXPECT_TRUE(QFileInfo(chemin).exists()) << k.nom;
    }
}

TEST(Demarrage, APlaylistCutInTransitKeepsTheStoredListItsFavouritesAndLastChannel)
{
    BancApplication b;
    b.installerVlc();
    const QByteArray stockee = BancApplication::playlist({"TF1", "France 2", "Arte"});
    b.ecrire("Kelmor.cfg", stockee);
    b.ecrire("Kelmor.ini", "CFGA=1\nCHA0=1\nCHA1=Arte\nFA01=Arte\n");
    // The connection closed in the middle of the last channel's line.
    b.servirPlaylist(stockee.left(stockee.indexOf("Arte") + 2));
    ASSERT_TRUE(b.demarrer());
    EXPECT_TRUE(b.dialogues.messages.empty());
    // The cut list is dropped without a word: the stored file is unchanged, all three channels are
    // listed, and the last one stays selected.
    EXPECT_EQ(b.lire("Kelmor.cfg"), stockee);
    EXPECT_EQ(listeChaines(b)->count(), 3);
    EXPECT_EQ(b.app->parties().session.chaineSelectionnee, 2);
    // Start-up's own save keeps what names Arte.
    const QByteArray ini = b.lire("Kelmor.ini");
    EXPECT_EQ(valeur(ini, "CHA1"), "Arte");
    EXPECT_EQ(valeur(ini, "FA01"), "Arte");
}

TEST(Demarrage, APlaylistCutAfterAWholeChannelDropsChannelsInUseOnlyIfTheUserSaysSo)
{
    // Cut by a connection closed right after France 2's address: it looks whole.
    const QByteArray stockee = BancApplication::playlist({"TF1", "France 2", "Arte", "M6"});
    // The cut ends just before the #EXTINF that follows the second channel, so two whole entries
    // remain and the end looks clean.
    const QByteArray coupee = stockee.left(stockee.indexOf("#EXTINF", stockee.indexOf("France 2")));
    const QString question = "Une nouvelle liste des chaînes Free existe, mais elle ne contient plus\n"
                             "ces chaînes utilisées par vos favoris ou vos programmations :\n\n";
    struct Cas {
        const char* quoi;
        QByteArray ini;
        std::optional<bool> reponse;  // none: nothing asked
        QStringList perdues;          // named by the question
        QString dit;
        // Whether the cut list replaces Kelmor.cfg on disk.
        bool ecrite;
    };
    // A programme on M6 is due now: it records while the question waits.
    const QByteArray prog = "PROG=[A] 09/12/2026 19:59 - 21:00 > M6 (1)\n";
    const std::vector<Cas> cas = {
        {"favourite and last channel, kept", "CFGA=1\nCHA0=1\nCHA1=Arte\nFA01=Arte\n" + prog, false, {"Arte", "M6"},
         "Votre liste des chaînes Free n'a pas été mise à jour.", false},
        {"schedule, kept", "CFGA=1\n" + prog, false, {"M6"}, "Votre liste des chaînes Free n'a pas été mise à jour.",
         false},
        // Written for the next start: the list in use stays until then.
        {"all three, written", "CFGA=1\nCHA1=Arte\nFA13=M6\n" + prog, true, {"Arte", "M6"},
         "La liste des chaînes Free a été mise à jour.\nRedémarrez Kelmor pour en tenir compte.", true},
        {"none in use, replaced unasked and read at once", "CFGA=1\nCHA1=TF1\nFA01=France 2\n", std::nullopt, {},
         "La liste des chaînes Free a été mise à jour.", true},
    };
    // Every case runs both in the window and minimised, and must end alike.
    for (const bool minimise : {false, true})
        for (const Cas& k : cas) {
            SCOPED_TRACE(std::string(k.quoi) + (minimise ? " /m" : ""));
            BancApplication b;
            b.installerVlc();
            b.ecrire("Kelmor.cfg", stockee);
            b.ecrire("Kelmor.ini", k.ini);
            b.servirPlaylist(coupee);
            // retenir leaves the question pending, so the test can check what start-up did before
            // any answer.
            b.dialogues.retenir = true;
            ASSERT_TRUE(b.demarrer(minimise ? QStringList{"/m"} : QStringList{}));
            const Session& s = b.app->parties().session;
            if (k.reponse) {
                // Start-up is over and the clock runs on the stored list before anybody answers.
                ASSERT_EQ(b.dialogues.retenues(), 1);
                EXPECT_EQ(b.dialogues.messages.back(),
                          (Message{Message::Question,
                                   question + k.perdues.join('\n') + "\n\nSouhaitez-vous tout de même la télécharger ?"}));
                // Four channels and EtatLecteur::Programme show that the stored list is in use and
                // that the due entry is already recording.
                EXPECT_EQ(s.chaines.taille(), 4);
                EXPECT_EQ(s.Etat, EtatLecteur::Programme);
                EXPECT_TRUE(b.lecteurs.enCours(RoleLecteur::Enregistreur));
                b.dialogues.messages.clear();
                ASSERT_TRUE(b.dialogues.repondre(*k.reponse));
            } else {
                EXPECT_EQ(b.dialogues.retenues(), 0);
            }
            EXPECT_EQ(b.dialogues.messages, (std::vector<Message>{{Message::Information, k.dit}}));
            EXPECT_EQ(b.lire("Kelmor.cfg"), k.ecrite ? coupee : stockee);
            // The list is never rebuilt while the program runs.
            EXPECT_EQ(listeChaines(b)->count(), k.reponse ? 4 : 2);
            if (k.reponse && !*k.reponse) {
                // What named the channels is saved as it was.
                ASSERT_TRUE(b.app->EcrireParametres());
                const QByteArray ini = b.lire("Kelmor.ini");
                for (const QString& cle : {QString("CHA1"), QString("FA01")}) {
                    if (k.ini.contains(cle.toUtf8() + "=")) {
                        EXPECT_EQ(valeur(ini, cle), "Arte");
                    }
                }
                EXPECT_TRUE(ini.contains("> M6 (1)"));
            }
        }
}

TEST(Demarrage, AnEntryThatWentByWhileStartUpWaitedForAnAnswerIsToldOnce)
{
    BancApplication b;
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1", "M6"}));
    b.ecrire("Kelmor.ini", "PROG=[A] 09/12/2026 20:05 - 20:10 > M6 (1)\nPROG=[A] 09/12/2026 20:20 - 20:30 > TF1 (1)\n");
    // No player: start-up asks where it is, and the clock cannot run meanwhile.
    b.dialogues.retenir = true;
    // With no player, Form_Load asks where it is. The question is held, so Form_Load returns an
    // empty optional while it waits.
    ASSERT_FALSE(b.app->Form_Load({"/usr/bin/kelmor"}).has_value());
    ASSERT_EQ(b.dialogues.retenues(), 1);
    // Fifteen minutes pass on the fake clock while the question waits, enough for the first
    // entry's slot to go by.
    b.horloge.avancer(15 * 60 * 1000);
    b.dialogues.fichiers = {b.installerVlc()};
    b.dialogues.messages.clear();
    // Giving the installed player resumes start-up. The first tick reports the missed entry once
    // and marks it X.
    ASSERT_TRUE(b.dialogues.repondre(true));
    const QString dit = "L'enregistrement programmé le 09/12/2026 à 20:05 sur « M6 » n'a pas eu lieu :\n"
                        "Kelmor attendait encore une réponse à une question de son démarrage.";
    EXPECT_EQ(b.dialogues.messages, (std::vector<Message>{{Message::Exclamation, dit}}));
    EXPECT_EQ(b.app->parties().session.programmes.ligne(0).marqueur, QChar(u'X'));
    // Only the first tick tells it; the next entry records as planned.
    b.horloge.avancer(10 * 60 * 1000);
    b.app->Horloge_Timer();
    EXPECT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
}

TEST(Demarrage, TwoChannelsCutAlikeKeepTheirOwnStreamForTheLastChannelTheFavouritesAndTheSchedule)
{
    BancApplication b;
    b.installerVlc();
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"LCP Assemblée nationale et Public Sénat direct", "France 2",
                                                      "LCP Assemblée nationale et Public Sénat différé"}));
    // Both stored names are shortened forms, the second with a (2) suffix. Start-up must map each
    // to its own row, show the shortened text in the list, and save the names unchanged.
    const QString direct = "LCP Assemblée nationale e ...";   // as earlier versions stored it
    const QString differe = "LCP Assemblée nationa ... (2)";
    b.ecrire("Kelmor.ini", ("CHA0=1\nCHA1=" + differe + "\nFA01=" + differe + "\nFA02=" + direct
                            + "\nPROG=[A] 09/12/2026 20:01 - 20:30 > " + differe + " (1)"
                            + "\nPROG=[A] 09/12/2026 20:31 - 21:00 > " + direct + " (1)\n")
                               .toUtf8());
    ASSERT_TRUE(b.demarrer());
    EXPECT_EQ(listeChaines(b)->item(0)->text(), direct);
    EXPECT_EQ(listeChaines(b)->item(2)->text(), differe);
    EXPECT_EQ(b.app->parties().session.chaineSelectionnee, 2);
    const QByteArray ini = b.lire("Kelmor.ini");
    EXPECT_EQ(valeur(ini, "CHA1"), differe);
    EXPECT_EQ(valeur(ini, "FA01"), differe);
    EXPECT_EQ(valeur(ini, "FA02"), direct);

    b.app->parties().favoris.Favori_Click(-1);
    ASSERT_FALSE(b.lecteurs.lancements.empty());
    EXPECT_EQ(b.lecteurs.lancements.back().arguments.last(), "rtsp://box/3");
    b.app->parties().favoris.Favori_Click(-2);
    EXPECT_EQ(b.lecteurs.lancements.back().arguments.last(), "rtsp://box/1");

    // Each scheduled entry records the stream of its own channel.
    b.horloge.maintenantValeur = QDateTime(QDate(2026, 12, 9), QTime(20, 1, 10));
    b.app->Horloge_Timer();
    ASSERT_EQ(b.lecteurs.lancements.back().role, RoleLecteur::Enregistreur);
    EXPECT_TRUE(b.lecteurs.lancements.back().arguments.contains("rtsp://box/3"));
    b.horloge.maintenantValeur = QDateTime(QDate(2026, 12, 9), QTime(20, 31, 10));
    b.app->Horloge_Timer();
    ASSERT_EQ(b.lecteurs.lancements.back().role, RoleLecteur::Enregistreur);
    EXPECT_TRUE(b.lecteurs.lancements.back().arguments.contains("rtsp://box/1"));
    EXPECT_EQ(b.app->parties().session.programmes.textes(),
              QStringList({"[X] 09/12/2026 20:01 - 20:30 > " + differe + " (1)",
                           "[E] 09/12/2026 20:31 - 21:00 > " + direct + " (1)"}));
}

namespace {
// What happens to the files of a folder, as the kernel sees it: opens and closes, and files
// made or renamed into it (a save writes a new file and renames it over the old one). The
// closes keep two reads in a row from being told as one (the kernel merges an event with the
// one just before it when they are alike).
class ObservateurDossier {
public:
    // Non-blocking, so evenements() returns once the queue is empty instead of waiting. One watch
    // on the folder covers every file in it.
    explicit ObservateurDossier(const QString& dossier) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(fd_, QFile::encodeName(dossier).constData(), IN_OPEN | IN_CLOSE | IN_CREATE | IN_MOVED_TO);
    }
    ~ObservateurDossier() { ::close(fd_); }
    // "open Kelmor.cfg", "create Kelmor.ini.XXXX", "moved Kelmor.ini", …, in order.
    QStringList evenements()
    {
        QStringList vus;
        // Aligned for inotify_event, so that each record can be read through the cast below.
        alignas(inotify_event) char tampon[8192];
        ssize_t n;
        // Once the queue is empty, a read on the non-blocking descriptor returns -1, which ends
        // the loop.
        while ((n = ::read(fd_, tampon, sizeof tampon)) > 0) {
            for (char* p = tampon; p < tampon + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                // len is 0 when the event is about the watched folder itself, which then has no
                // name.
                const QString nom = e->len ? QString::fromUtf8(e->name) : QString();
                if (e->mask & IN_OPEN)
                    vus << "open " + nom;
                if (e->mask & IN_CLOSE)
                    vus << "close " + nom;
                if (e->mask & IN_CREATE)
                    vus << "create " + nom;
                if (e->mask & IN_MOVED_TO)
                    vus << "moved " + nom;
                // Each record is the fixed header followed by len bytes of name, padding included.
                p += sizeof(inotify_event) + e->len;
            }
        }
        return vus;
    }

private:
    int fd_;
};
}  // namespace

TEST(Demarrage, AStartReadsEachFileOnceAndRewritesTheSettingsOnlyWhenTheyChanged)
{
    BancApplication premier;
    premier.installerVlc();
    premier.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1", "France 2", "Arte"}));
    // A file the program did not write: start-up writes it whole.
    premier.ecrire("Kelmor.ini", "CHA0=1\nCHA1=Arte\n");
    // The watcher starts before demarrer() so that every open during start-up is caught.
    ObservateurDossier observateur(premier.programme());
    ASSERT_TRUE(premier.demarrer());
    QStringList vus = observateur.evenements();
    EXPECT_EQ(vus.count("open Kelmor.cfg"), 1) << vus.join(", ").toStdString();
    EXPECT_EQ(vus.count("open Kelmor.ini"), 1) << vus.join(", ").toStdString();
    // One rename onto Kelmor.ini: the save writes a new file and moves it over the old one.
    EXPECT_EQ(vus.count("moved Kelmor.ini"), 1) << vus.join(", ").toStdString();
    const QByteArray ecrit = premier.lire("Kelmor.ini");
    EXPECT_EQ(valeur(ecrit, "CHA1"), "Arte");
    EXPECT_EQ(valeur(ecrit, "VERS"), "Version 1.4");

    // The next start finds the file as the program wrote it: it reads each file once and
    // writes nothing; the close has nothing new to write either.
    BancApplication second;
    // The second bench uses the first one's folders, so it starts on the file the program wrote.
    second.dossiers.programmeChemin = premier.programme();
    second.dossiers.documentsChemin = premier.dossiers.documentsChemin;
    ObservateurDossier observateur2(premier.programme());
    ASSERT_TRUE(second.demarrer());
    vus = observateur2.evenements();
    EXPECT_EQ(vus.count("open Kelmor.cfg"), 1) << vus.join(", ").toStdString();
    EXPECT_EQ(vus.count("open Kelmor.ini"), 1) << vus.join(", ").toStdString();
    EXPECT_FALSE(vus.join(",").contains("create")) << vus.join(", ").toStdString();
    EXPECT_EQ(vus.count("moved Kelmor.ini"), 0) << vus.join(", ").toStdString();
    EXPECT_EQ(second.lire("Kelmor.ini"), ecrit);
    // A close with nothing changed renames nothing.
    EXPECT_TRUE(second.app->Form_QueryUnload(true));
    EXPECT_EQ(observateur2.evenements().count("moved Kelmor.ini"), 0);

    // A change is written, and so is a file changed by someone else meanwhile.
    second.app->parties().session.parametres.p.SORT = 1;
    EXPECT_TRUE(second.app->EcrireParametres());
    EXPECT_EQ(observateur2.evenements().count("moved Kelmor.ini"), 1);
    EXPECT_EQ(valeur(second.lire("Kelmor.ini"), "SORT"), "1");
    second.ecrire("Kelmor.ini", "SORT=0\n");
    EXPECT_TRUE(second.app->EcrireParametres());
    EXPECT_EQ(valeur(second.lire("Kelmor.ini"), "SORT"), "1");
    EXPECT_EQ(valeur(second.lire("Kelmor.ini"), "CHA1"), "Arte");
}

TEST(Demarrage, AStartInTheWindowPutsNoIconInTheNotificationArea)
{
    // The icon, and the session bus that carries it, come when the window goes there.
    BancApplication b;
    b.installerVlc();
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1", "France 2"}));
    ASSERT_TRUE(b.demarrer());
    b.fond->show();
    // processEvents lets any deferred setup run before checking that there is no tray icon child
    // and that SysTray is not visible.
    QCoreApplication::processEvents();
    EXPECT_TRUE(b.fond->findChildren<QSystemTrayIcon*>().isEmpty());
    EXPECT_FALSE(b.fond->SysTray().visible());
}
