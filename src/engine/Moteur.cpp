/*
 * The engine core: it tracks the player state, starts and stops the external players, and holds
 * work back while multi-step sequences run. An Operation counts as one running sequence and may
 * ask for the window to be disabled. While any Operation lives, work given to horsSequence waits
 * in a queue, which finOperations drains once the last one ends. Timed steps go through apres,
 * which drops a step once its sequence is interrupted. Stopping closes every player, then the
 * time-shift server and the settings page, removes temporary files, and sets the state to Arret
 * only after a delay.
 */
#include "engine/Moteur.h"

#include "engine/CommandesLecteur.h"
#include "engine/FichiersReglages.h"
#include "engine/Session.h"
#include "engine/SurveillanceEnregistreur.h"
#include "platform/Plateforme.h"

#include <QFile>
#include <QFileInfo>

const QString Moteur::kRefusProgramme =
    "Un enregistrement programmé est actuellement en cours.\n"
    "Ouvrez le volet de programmation pour le supprimer.";

namespace {
const QString kQuestionQuitterDiffere =
    "En quittant le mode time shifting, vous allez\nperdre la période entre le différé et le direct.\n\n"
    "Souhaitez-vous poursuivre ?";

// The delays of the player's window: before the keys go and after, and after the players
// closed before the state says stopped.
constexpr int kAvantTouchesMs = 200;
constexpr int kApresTouchesMs = 200;
constexpr int kApresFermetureMs = 1000;
constexpr int kAvantSuppressionDiffereMs = 1000;
}  // namespace

Moteur::Moteur(Session& session, Plateforme& plateforme) : session_(session), plateforme_(plateforme)
{
    // Told from the event loop; acted on once no sequence runs, the state looked at then.
    plateforme_.lecteurs.surveillerEchecs(Suite<EchecLecteur>(this, [this](const EchecLecteur& e) {
        // Failures arrive from the platform at any time. Queuing them behind running sequences
        // means echecLecteur sees the state those sequences leave.
        horsSequence([this, e] { echecLecteur(e); });
    }));
}

Moteur::Operation::Operation(Moteur& m, bool desactive) : moteur_(&m), desactive_(desactive)
{
    // operations_ counts every live operation, while desactivations_ counts only those that
    // disable. The window is disabled on the first such operation and enabled again on the last.
    ++m.operations_;
    m.vivantes_.push_back(this);
    if (desactive_ && ++m.desactivations_ == 1)
        emit m.activationDemandee(false);
}

Moteur::Operation::~Operation()
{
    Moteur* m = moteur_.data();
    // When moteur_ reads null, the destructor touches nothing.
    if (!m)
        return;
    std::erase(m->vivantes_, this);
    if (desactive_ && --m->desactivations_ == 0)
        emit m->activationDemandee(true);
    if (--m->operations_ == 0)
        m->finOperations();
}

void Moteur::finOperations()
{
    // What was held runs one at a time: one that starts a sequence holds the rest again.
    while (operations_ == 0 && !horsSequence_.empty()) {
        auto f = std::move(horsSequence_.front());
        horsSequence_.pop_front();
        f();
    }
    if (operations_ != 0)
        return;
    emit operationsTerminees();
    // A pending tick is emitted once, after the queue is drained, and only if nothing runs by
    // then.
    if (ticDu_ && operations_ == 0) {
        ticDu_ = false;
        emit ticDemande();
    }
}

void Moteur::interrompre()
{
    // After this, lancer refuses every new player. Live operations are flagged as interrupted, and
    // both queued work and any pending tick are dropped.
    final_ = true;
    for (Operation* o : vivantes_)
        o->interrompue_ = true;
    horsSequence_.clear();
    ticDu_ = false;
}

void Moteur::horsSequence(std::function<void()> f)
{
    // A function also waits when the queue is not empty, so the calls keep the order they came in.
    if (operations_ > 0 || !horsSequence_.empty()) {
        horsSequence_.push_back(std::move(f));
        return;
    }
    f();
}

void Moteur::demander(const QString& texte, std::function<void(bool)> reponse)
{
    plateforme_.dialogues.question(texte, Suite<bool>(this, [this, reponse = std::move(reponse)](bool oui) {
        // The answer is acted on only outside a sequence, in the same way as a player failure.
        horsSequence([reponse, oui] { reponse(oui); });
    }));
}

bool Moteur::programmeEnCours() const
{
    return enProgramme(session_.Etat) || demarragesProgramme_ > 0;
}

void Moteur::apres(int ms, const Sequence& sequence, std::function<void()> etape)
{
    plateforme_.horloge.apres(ms, Suite<>(this, [sequence, etape = std::move(etape)] {
        // A null sequence means the step always runs.
        if (!sequence || !sequence->interrompue())
            etape();
    }));
}

void Moteur::signaler(const QString& texte)
{
    Dialogues& d = plateforme_.dialogues;
    // quandLibre holds the message box until the dialogs are free.
    d.quandLibre([&d, texte] { d.exclamation(texte); });
}

void Moteur::informer(const QString& texte)
{
    Dialogues& d = plateforme_.dialogues;
    d.quandLibre([&d, texte] { d.information(texte); });
}

void Moteur::ChangerEtat(EtatLecteur nouvelEtat)
{
    Session& s = session_;
    s.Etat = nouvelEtat;
    // The current channel is worked out from the new state before the title and the view are
    // derived from it.
    s.ChaineEnCours = ChaineEnCoursPour(s.Etat, s.ChaineEnCours, s.nomChaineSelectionnee());
    ActualiserTitre();
    if (s.Etat == EtatLecteur::Arret) {
        // Stopping drops any recording end time and turns mute off. The toggles are shown again
        // only if mute was on.
        s.FinEnregistrement.reset();
        if (s.Muet) {
            s.Muet = false;
            afficherBascules();
        }
    }
    emit etatChange(CalculerVueEtat(s.Etat, s.ChaineEnCours));
}

void Moteur::ActualiserTitre()
{
    emit titreChange(TitreFenetre(plateforme_.horloge.maintenant().time(), session_.Etat, session_.ChaineEnCours));
}

void Moteur::Chaines_Click(int index)
{
    // An index outside the list becomes -1, meaning no selection.
    if (index < -1 || index >= session_.chaines.taille())
        index = -1;
    session_.chaineSelectionnee = index;
    session_.editeur.chaine = session_.nomChaineSelectionnee();
    emit chaineSelectionnee(index);
}

void Moteur::afficherChaines()
{
    emit chainesChangees(session_.chaines.noms());
}

void Moteur::afficherBascules()
{
    emit basculesChangees(session_.TV, session_.Muet);
}

RoleLecteur Moteur::roleVisible() const
{
    // The player that gets the keys: time-shift's player first, then the manual recorder, then a
    // running watch player, else the file player.
    if (enDiffere(session_.Etat))
        return RoleLecteur::DiffereLecteur;
    if (session_.Etat == EtatLecteur::Enregistrement)
        return RoleLecteur::Enregistreur;
    if (plateforme_.lecteurs.enCours(RoleLecteur::Regarder))
        return RoleLecteur::Regarder;
    return RoleLecteur::Fichier;
}

bool Moteur::lancer(RoleLecteur role, const QStringList& arguments, QString* erreur)
{
    // The program is closing without anybody there: nothing new starts, and nobody is told.
    if (final_)
        return false;
    QString message;
    const bool enregistreur = role == RoleLecteur::Enregistreur || role == RoleLecteur::DiffereEnregistreur;
    // Empty arguments mean no command could be built. For a recorder, the folder's refusal is
    // given first, else a generic message.
    if (arguments.isEmpty() && enregistreur)
        message = RefusDossierEnregistrement(session_.DossierEnregistrement);
    if (arguments.isEmpty() && message.isEmpty())
        message = "L'adresse de cette chaîne ou un réglage du lecteur n'est pas valide.\n"
                  "Le lecteur vlc n'a pas été lancé.";
    else if (!arguments.isEmpty() && !plateforme_.lecteurs.demarrer(role, session_.parametres.cheminVLC, arguments))
        message = "Le lecteur vlc n'a pas pu être lancé :\n" + session_.parametres.cheminVLC;
    if (message.isEmpty())
        return true;
    // When erreur is given, the caller gets the message instead of a message box.
    if (erreur)
        *erreur = message;
    else
        signaler(message);
    return false;
}

bool Moteur::preparerDiffusion()
{
    auto& p = plateforme_;
    if (!EcrirePageReglages(session_.DossierProgramme, p.adresses.lecteurBoitier, p.adresses.portReglages)) {
        signaler("La page de réglages pour la télévision n'a pas pu être écrite dans\n" + session_.DossierProgramme);
        return false;
    }
    // A busy port is signalled but does not stop the broadcast: true is still returned.
    if (!p.pageReglages.demarrer(session_.DossierProgramme))
        signaler("La page de réglages pour la télévision ne peut pas être servie :\nle port " +
                 QString::number(p.adresses.portReglages) + " est déjà utilisé.");
    return true;
}

bool Moteur::refuseSiProgramme()
{
    if (!programmeEnCours())
        return false;
    informer(kRefusProgramme);
    return true;
}

bool Moteur::StopAll_Click(bool sansQuestion, std::function<void()> ensuite)
{
    return arreter(sansQuestion, false, std::move(ensuite));
}

bool Moteur::arreter(bool sansQuestion, bool confirme, std::function<void()> ensuite)
{
    // sansQuestion skips both the scheduled-recording refusal and the time-shift question.
    if (!sansQuestion && refuseSiProgramme())
        return false;
    if (enDiffere(session_.Etat) && !sansQuestion && !confirme) {
        // The clock may have run while the question was open: the state is looked at again.
        demander(kQuestionQuitterDiffere, [this, ensuite = std::move(ensuite)](bool oui) {
            if (oui)
                arreter(false, true, ensuite);
        });
        return false;
    }
    // A player of ours may run whatever the state says: Stop closes it too.
    if (session_.Etat == EtatLecteur::Arret && plateforme_.lecteurs.aucunEnCours()) {
        if (ensuite)
            ensuite();
        return true;
    }
    const Sequence s = sequence();
    FermerLecteurExterne([this, s, ensuite = std::move(ensuite)] {
        // The state becomes Arret one second after the players close. The step is dropped if the
        // sequence was interrupted by then.
        apres(kApresFermetureMs, s, [this, ensuite] {
            ChangerEtat(EtatLecteur::Arret);
            if (ensuite)
                ensuite();
        });
    });
    return true;
}

void Moteur::EnvoyerTouchesLecteur(const QString& action, std::function<void(bool)> envoyees)
{
    auto& lecteurs = plateforme_.lecteurs;
    const RoleLecteur role = roleVisible();
    // When no player runs in that role, the callback gets false at once.
    if (!lecteurs.enCours(role)) {
        if (envoyees)
            envoyees(false);
        return;
    }
    const Sequence s = sequence();
    apres(kAvantTouchesMs, s, [this, s, role, action, envoyees = std::move(envoyees)] {
        plateforme_.lecteurs.envoyerTouche(role, action, Suite<bool>(this, [this, s, envoyees](bool recu) {
            if (envoyees)
                envoyees(recu);
            // After the keys are sent, focus goes back to the main window after a short delay.
            apres(kApresTouchesMs, s, [this] { reprendreFocus(); });
        }));
    });
}

void Moteur::reprendreFocusApres(int ms)
{
    plateforme_.horloge.apres(ms, Suite<>(this, [this] { reprendreFocus(); }));
}

void Moteur::supprimerFichier(const QString& chemin)
{
    // A file that is already missing is not an error.
    if (QFileInfo::exists(chemin) && !QFile::remove(chemin))
        signaler("Le fichier temporaire suivant n'a pas pu être supprimé :\n" + chemin);
}

void Moteur::fermerPuis(std::initializer_list<RoleLecteur> roles, std::function<void()> ensuite)
{
    std::vector<RoleLecteur> aFermer;
    for (const RoleLecteur r : roles)
        if (plateforme_.lecteurs.enCours(r))
            aFermer.push_back(r);
    if (aFermer.empty()) {
        ensuite();
        return;
    }
    const Sequence s = sequence();
    // The counter is shared by every close callback, so ensuite runs once, when the last closed
    // player reports.
    auto restants = std::make_shared<std::size_t>(aFermer.size());
    for (const RoleLecteur r : aFermer)
        plateforme_.lecteurs.fermer(r, Suite<>(this, [s, restants, ensuite] {
            if (--*restants == 0)
                ensuite();
        }));
}

void Moteur::FermerLecteurExterne(std::function<void()> ensuite)
{
    const Sequence s = sequence();
    // Every player of ours goes, time-shift's two included, before any file is touched.
    plateforme_.lecteurs.fermerTous(Suite<>(this, [this, s, ensuite = std::move(ensuite)] {
        auto& p = plateforme_;
        p.serveurDiffere.arreter();
        auto fin = [this, s, ensuite] {
            plateforme_.pageReglages.arreter();
            supprimerFichier(session_.DossierProgramme + "settings.html");
            supprimerFichier(session_.DossierProgramme + "settings.gif");
            if (ensuite)
                ensuite();
        };
        const QString differe = fichierDiffere(session_.DossierEnregistrement);
        // The time-shift file is removed only when TIME is off, after a one-second delay and
        // before the settings files go.
        if (!session_.parametres.p.TIME && QFileInfo::exists(differe)) {
            apres(kAvantSuppressionDiffereMs, s, [this, differe, fin] {
                supprimerFichier(differe);
                fin();
            });
            return;
        }
        fin();
    }));
}

void Moteur::echecLecteur(const EchecLecteur& echec)
{
    auto& lecteurs = plateforme_.lecteurs;
    // Only a failure of what the state shows now: a player replaced since is none of its business.
    if (lecteurs.enCours(echec.role))
        return;
    const EtatLecteur etat = session_.Etat;
    const QString chaine = session_.ChaineEnCours;
    QString message;
    switch (echec.role) {
    case RoleLecteur::Regarder:
        if (etat != EtatLecteur::Lecture)
            return;
        message = MessageEchecRegarder(chaine, echec.raison);
        break;
    case RoleLecteur::Enregistreur:
        // For a scheduled recording, no message is shown here. The cause is stored for
        // surveillerEnregistreur to report, and a tick is asked for.
        if (enProgramme(etat)) {
            // The schedule's entry ends through the clock, which tells it with this cause.
            session_.causeEchecProgramme = echec.raison;
            emit ticDemande();
            return;
        }
        if (etat != EtatLecteur::Enregistrement)
            return;
        session_.surveillance.arreter();
        message = MessageEchecEnregistrement(false, chaine, session_.FichierEnregistrementManuel,
                                             plateforme_.disque.tailleFichier(session_.FichierEnregistrementManuel),
                                             SurveillanceEnregistreur::Verdict::LecteurArrete, echec.raison);
        break;
    case RoleLecteur::DiffereEnregistreur:
    case RoleLecteur::DiffereLecteur:
        if (!enDiffere(etat))
            return;
        session_.surveillance.arreter();
        message = MessageEchecDemarrageDiffere(chaine, echec.raison);
        break;
    case RoleLecteur::Fichier:
    case RoleLecteur::Reinitialisation:
        return;
    }
    // What is left of it goes, and the window shows what runs: nothing.
    StopAll_Click(true);
    signaler(message);
}
