#include "app/Application.h"

#include "app/Cablage.h"
#include "core/DemarrageAutomatique.h"
#include "engine/OptionsVue.h"
#include "engine/CommandesLecteur.h"
#include "platform/FichierAtomique.h"
#include "platform/Plateforme.h"
#include "shell/Fond.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

Application::Application(Plateforme& p, Fond& f)
    : plateforme_(p),
      fond_(f),
      fenetre_(f.etat()),
      c_(p, fenetre_),
      demarrage_(p, c_, fenetre_, [this] {
          Horloge_Timer();
          c_.horloge.start();
      }),
      assemblage_{*this, p, f, fenetre_, c_}
{
    cabler(assemblage_);
}

Application::~Application()
{
    fond_.definirGardienFermeture({});
    // Going away in the middle of the side pane's steps: nothing the engine tells may run
    // after them.
    QObject::disconnect(&c_.moteur, nullptr, nullptr, nullptr);
    animation_.reset();
}

void Application::debutAnimation()
{
    if (!animation_)
        animation_.emplace(c_.moteur);
}

void Application::finAnimation()
{
    animation_.reset();
}

std::optional<bool> Application::Form_Load(const QStringList& arguments, std::function<void(bool)> fin)
{
    finDemarrage_ = std::move(fin);
    issueDemarrage_.reset();
    demarrage_.Form_Load(arguments, [this](std::optional<PresentationDemarrage> p) {
        if (!p) {
            terminerDemarrage(false);
            return;
        }
        // The window shows what start-up gave it; the settings file is then written with
        // the window's place, and the channel starts when asked.
        presenter(fond_, *p);
        demarreMinimise_ = p->minimise;
        EcrireParametres();
        parametresEcrits_ = true;
        if (!p->minimise && c_.session.parametres.p.TVON)
            c_.transport.Regarder_Click();
        terminerDemarrage(true);
    });
    return issueDemarrage_;
}

void Application::terminerDemarrage(bool continuer)
{
    issueDemarrage_ = continuer;
    if (finDemarrage_)
        finDemarrage_(continuer);
}

bool Application::EcrireParametres()
{
    return c_.ecriture.EcrireParametres();
}

void Application::Chaines_DblClick()
{
    if (fenetre_.telecommande()) {
        c_.transport.Play_Click();
        return;
    }
    c_.medias.Chaines_DblClick();
}

void Application::Horloge_Timer()
{
    // Once the close has saved, the clock starts nothing.
    if (fermeture_ >= EtatFermeture::Lecteurs)
        return;
    if (c_.moteur.operationEnCours()) {
        c_.moteur.reporterTic();
        return;
    }
    c_.programmation.Horloge_Timer();
}

bool Application::Form_QueryUnload(bool parUtilisateur)
{
    evenementFermeture(parUtilisateur ? EvenementFermeture::DemandeUtilisateur
                                      : EvenementFermeture::DemandeSansPersonne);
    return fermeture_ == EtatFermeture::Terminee;
}

void Application::evenementFermeture(EvenementFermeture evenement)
{
    const TransitionFermeture t = DeciderFermeture(fermeture_, evenement, c_.moteur.operationEnCours());
    fermeture_ = t.suivant;
    executer(t.action);
}

void Application::executer(ActionFermeture action)
{
    switch (action) {
    case ActionFermeture::Rien:
        // A close the user gave up: the next one reports its own failures again.
        if (fermeture_ == EtatFermeture::EnMarche)
            c_.ecriture.finFermeture();
        return;
    case ActionFermeture::Demander:
        // Finished schedule entries go, and everything is saved, whatever the answers: the
        // options pane's values too, confirmed or not.
        c_.ecriture.debutFermeture();
        c_.options.lireAvantFermeture();
        c_.programmation.Nettoyer_Click();
        poserQuestions(0);
        return;
    case ActionFermeture::AbandonnerBoites:
        plateforme_.dialogues.abandonner();
        return;
    case ActionFermeture::AbandonnerEtFermer:
        plateforme_.dialogues.abandonner();
        c_.moteur.interrompre();
        fermer();
        return;
    case ActionFermeture::Fermer:
        fermer();
        return;
    case ActionFermeture::Finir:
        finir();
        return;
    case ActionFermeture::FinImmediate:
        finImmediate();
        return;
    case ActionFermeture::Liberer:
        plateforme_.lecteurs.tuerTout();
        plateforme_.instance.liberer();
        return;
    }
}

void Application::poserQuestions(int etape)
{
    // The clock goes on while a question is open: each is asked about the state as it is,
    // and its answer acted on once no sequence runs.
    const auto poser = [this](const QString& texte, int suivante) {
        c_.moteur.demander(texte, [this, suivante](bool oui) {
            // A late answer is the close's to judge: after a stop signal it changes nothing.
            if (!oui) {
                evenementFermeture(EvenementFermeture::Refusee);
                return;
            }
            if (fermeture_ == EtatFermeture::Questions)
                poserQuestions(suivante);
            else
                evenementFermeture(EvenementFermeture::Acceptee);
        });
    };
    if (etape == 0 && enEnregistrement(c_.session.Etat)) {
        poser("L'enregistrement en cours va être interrompu.\n\nSouhaitez-vous réellement quitter Kelmor ?", 1);
        return;
    }
    if (etape <= 1 && c_.session.programmes.nombre() > 0) {
        poser("Des enregistrements sont programmés ou en cours.\n\nSouhaitez-vous réellement quitter Kelmor ?", 2);
        return;
    }
    evenementFermeture(EvenementFermeture::Acceptee);
}

void Application::fermer()
{
    c_.ecriture.debutFermeture();
    c_.options.lireAvantFermeture();
    c_.programmation.Nettoyer_Click();
    c_.horloge.stop();
    c_.medias.ArreterVueSiAfficher();
    const auto partis = [this] { evenementFermeture(EvenementFermeture::LecteursPartis); };
    if (c_.session.parametres.p.MONO || c_.session.Etat != EtatLecteur::Arret
        || !plateforme_.lecteurs.aucunEnCours()) {
        c_.moteur.FermerLecteurExterne(partis);
        return;
    }
    partis();
}

void Application::finir()
{
    nettoyerInstantanes();
    ecrireDemarrageAutomatique();
    fermerFenetre();
}

void Application::fermerFenetre()
{
    // Within the window's own question (the close ended there), the window ignores it and
    // goes with the answer.
    fond_.close();
}

void Application::supprimerTemporaires()
{
    const Session& s = c_.session;
    if (!s.parametres.p.TIME)
        QFile::remove(fichierDiffere(s.DossierEnregistrement));
    QFile::remove(s.DossierProgramme + "settings.html");
    QFile::remove(s.DossierProgramme + "settings.gif");
}

void Application::finImmediate()
{
    // Nothing here may wait, show, read a widget or signal the window: the toolkit is ending
    // the process.
    plateforme_.dialogues.perdreAffichage();
    if (parametresEcrits_) {
        c_.session.programmes.Nettoyer_Click();
        if (!c_.ecriture.ecrireFichier())
            plateforme_.dialogues.exclamation(kMessageEchecParametres);
    }
    plateforme_.lecteurs.tuerTout();
    if (!c_.session.DossierEnregistrement.isEmpty())
        supprimerTemporaires();
    plateforme_.instance.liberer();
}

void Application::finForcee()
{
    std::fputs("Kelmor : la fermeture a dépassé son délai, le programme s'arrête.\n", stderr);
    plateforme_.lecteurs.tuerTout();
    if (!c_.session.DossierEnregistrement.isEmpty())
        supprimerTemporaires();
}

void Application::nettoyerInstantanes()
{
    QDir tmp(DossierSnapshots(c_.session.DossierProgramme));
    if (!tmp.exists())
        return;
    for (const QString& f : tmp.entryList({MotifSnapshots()}, QDir::Files))
        tmp.remove(f);
    if (tmp.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Dirs).isEmpty())
        QDir().rmdir(tmp.path());
}

void Application::ecrireDemarrageAutomatique()
{
    const QString dossier = plateforme_.dossiers.demarrage();
    if (dossier.isEmpty())
        return;
    const QString fichier = dossier + "Kelmor.desktop";
    QString echec;
    if (!c_.session.parametres.p.AUTO) {
        const QFileInfo entree(fichier);
        if (!QFile::remove(fichier) && (entree.exists() || entree.isSymLink()))
            echec = "Le lancement automatique de Kelmor n'a pas pu être supprimé :\n" + fichier +
                    "\n\nSupprimez ce fichier pour que Kelmor ne démarre plus avec votre session.";
    } else {
        // Written whole: a session that starts meanwhile never reads half an entry.
        QDir().mkpath(dossier);
        if (!ecrireFichierAtomique(fichier,
                                   EntreeDemarrageAutomatique(QCoreApplication::applicationFilePath()).toUtf8()))
            echec = "Le lancement automatique de Kelmor n'a pas pu être enregistré :\n" + fichier +
                    "\n\nVérifiez que son dossier est accessible en écriture et que le disque n'est pas plein.";
    }
    if (echec.isEmpty())
        return;
    // The close goes on; the program ends once this is read.
    Dialogues& d = plateforme_.dialogues;
    d.quandLibre([&d, echec] { d.exclamation(echec); });
}
