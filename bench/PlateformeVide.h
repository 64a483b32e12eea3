/*
 * Provides do-nothing versions of the platform services, for benchmarks that build the real
 * application without a desktop. Each call answers at once with a fixed value. Continuations
 * handed to dialogues, web look-ups, waits, shutdown requests and players run before the call
 * returns, so the code under measurement never waits. The classes share no state: the caller
 * builds each one and hands it to Plateforme. Dialogues0 counts what would have been shown and
 * answers questions with a settable value, PageReglages0 keeps a single running flag, and the
 * others hold nothing.
 */
#pragma once
// Platform stand-ins for the benchmarks: every service answers at once and does nothing,
// so that what is measured is the program's own work.
#include "platform/Plateforme.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace banc {

// Every message and question adds one to messages, so a caller can tell after start-up how many
// dialogues were raised.
class Dialogues0 : public Dialogues {
public:
    int messages = 0;
    void exclamation(const QString&) override { ++messages; }
    void information(const QString&) override { ++messages; }
    void question(const QString&, Suite<bool> reponse) override
    {
        ++messages;
        reponse(oui);
    }
    void choisirFichier(const QString&, const QString&, const QString&, Suite<QString> choix) override { choix({}); }
    void quandLibre(std::function<void()> suite) override { suite(); }
    void abandonner() override {}
    void perdreAffichage() override {}
    // Read at each question, so it can be changed between calls; false answers no.
    bool oui = false;  // the answer to every question
};

class ClientWeb0 : public ClientWeb {
public:
    // Every fetch fails at once as refused, with the other fields empty or zero.
    void recuperer(const QString&, int, Suite<ReponseWeb> reponse) override { reponse(ReponseWeb{{}, CauseEchecWeb::Refusee, 0, {}}); }
};

class Dossiers0 : public Dossiers {
public:
    // The root gets a trailing slash and serves as both the program folder and the documents
    // folder; start-up folder and PATH look-ups come back empty.
    explicit Dossiers0(const QString& racine) : racine_(racine + "/") {}
    QString programme() override { return racine_; }
    QString documents() override { return racine_; }
    QString demarrage() override { return {}; }
    QString chercherDansPath(const QString&) override { return {}; }

private:
    QString racine_;
};

class Shell0 : public Shell {
public:
    bool ouvrir(const QString&) override { return true; }
    bool ouvrirFichier(const QString&, Suite<>) override { return true; }
};

// A fixed time; the steps of a wait run at once.
class Horloge0 : public Horloge {
public:
    // Always 20:00 on the current date. No time ever passes, and apres runs its step immediately
    // whatever the delay.
    QDateTime maintenant() override { return QDateTime(QDate::currentDate(), QTime(20, 0)); }
    qint64 ecouleMs() override { return 0; }
    void apres(int, Suite<> etape) override { etape(); }
};

class Instance0 : public InstanceUnique {
public:
    Resultat verrouiller() override { return Resultat::Seule; }
    QString cheminVerrou() const override { return {}; }
    void liberer() override {}
};

class Disque0 : public Disque {
public:
    // Reports 50 GiB free of 500 GiB, since 50LL << 30 is 53,687,091,200 bytes; file sizes are
    // unknown (-1).
    std::int64_t espaceLibre(const QString&) override { return 50LL << 30; }
    std::int64_t espaceTotal(const QString&) override { return 500LL << 30; }
    std::int64_t tailleFichier(const QString&) override { return -1; }
    bool supprimer(const QByteArray&) override { return true; }
};

class Systeme0 : public Systeme {
public:
    void programmerArret(const QString&, Suite<bool> fait) override { fait(true); }
    void annulerArret(Suite<bool> fait) override { fait(true); }
    bool lancerProgramme(const QString&, const QStringList&) override { return true; }
};

class ServeurDiffere0 : public ServeurDiffere {
public:
    QString servir(const QString&) override { return {}; }
    void arreter() override {}
    bool enService() const override { return false; }
};

class PageReglages0 : public PageReglages {
public:
    bool actif = false;
    // The assignment's value, true, is returned, and enService reports it until arreter.
    bool demarrer(const QString&) override { return actif = true; }
    void arreter() override { actif = false; }
    bool enService() const override { return actif; }
};

// The embedded view is not used here.
class Vue0 : public VueIntegree {
public:
    void placerDans(QObject*) override {}
    void arreter() override {}
    void viderListe() override {}
    void ajouterEtJouer(const QString&, const QStringList&) override {}
    void definirVolume(int) override {}
    void definirMuet(bool) override {}
    void placerConteneur(int, int) override {}
    void dimensionnerConteneur(int, int) override {}
    QString prendreInstantane(Suite<bool>) override { return {}; }
};

// No player ever runs.
class Lecteurs0Vides : public Lecteurs {
public:
    // Starting reports success, yet nothing ever counts as running, so aucunEnCours stays true and
    // a key sent is never received.
    bool demarrer(RoleLecteur, const QString&, const QStringList&) override { return true; }
    bool enCours(RoleLecteur) override { return false; }
    bool aucunEnCours() override { return true; }
    void envoyerTouche(RoleLecteur, const QString&, Suite<bool> recu) override { recu(false); }
    void fermer(RoleLecteur, Suite<> fin) override { fin(); }
    void fermerTous(Suite<> fin) override { fin(); }
    void fermerRestes() override {}
    void surveillerEchecs(Suite<EchecLecteur>) override {}
    void tuerTout() override {}
};

}  // namespace banc
