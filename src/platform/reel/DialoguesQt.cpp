#include "platform/reel/DialoguesQt.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <utility>

namespace {
const QString kTitre = QStringLiteral("Kelmor");

// Our boxes are windows of their own, kept above the main window by the window system: a
// child of the main window would be disabled with it, and the main window takes no input
// while the engine waits (a stop the clock started while a question is open, say).
void auDessusDe(QWidget& dialogue, QWidget* fenetre)
{
    dialogue.setWindowModality(Qt::ApplicationModal);
    if (!fenetre)
        return;
    dialogue.winId();
    if (QWindow* w = dialogue.windowHandle(); w && fenetre->window()->windowHandle())
        w->setTransientParent(fenetre->window()->windowHandle());
    if (fenetre->isVisible())
        dialogue.move(fenetre->window()->frameGeometry().center() - dialogue.rect().center());
}

QMessageBox* boite(QMessageBox::Icon icone, const QString& texte, QMessageBox::StandardButtons boutons,
                   QMessageBox::StandardButton parDefaut = QMessageBox::NoButton)
{
    auto* b = new QMessageBox(icone, kTitre, texte, boutons);
    b->setTextFormat(Qt::PlainText);
    if (parDefaut != QMessageBox::NoButton)
        b->setDefaultButton(parDefaut);
    b->adjustSize();
    return b;
}

QFileDialog* dialogueFichier(const QString& titre, const QString& dossierInitial, const QString& filtre,
                             QFileDialog::FileMode mode)
{
    auto* d = new QFileDialog(nullptr, titre, dossierInitial, filtre);
    d->setFileMode(mode);
    if (mode == QFileDialog::Directory)
        d->setOption(QFileDialog::ShowDirsOnly);
    return d;
}

QString choisi(QDialog* d, int resultat)
{
    auto* f = static_cast<QFileDialog*>(d);
    if (resultat != QDialog::Accepted || f->selectedFiles().isEmpty())
        return {};
    return f->selectedFiles().constFirst();
}
}  // namespace

void DialoguesQt::demander(Boite b)
{
    if (versErreurStandard(b.genre, b.texte))
        return;
    boitesEnAttente_.push_back(std::move(b));
    if (!ouverte_)
        afficherSuivante();
}

void DialoguesQt::afficherSuivante()
{
    if (boitesEnAttente_.empty()) {
        // The last one closed lets the waiting runs go.
        if (!libres_.empty())
            planifier();
        return;
    }
    ouverte_ = std::move(boitesEnAttente_.front());
    boitesEnAttente_.pop_front();
    QDialog* d = ouverte_->creer();
    dialogue_ = d;
    d->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(d, &QDialog::finished, &contexte_, [this, d](int resultat) { fermee(d, resultat); });
    auDessusDe(*d, parent_);
    // Application-modal as the boxes have always been (open() would make it window-modal),
    // and shown without a loop of its own: the answer comes from `finished`.
    d->show();
}

void DialoguesQt::fermee(QDialog* d, int resultat)
{
    // The process is ending: nobody answered, and nothing more is shown.
    if (affichagePerdu_)
        return;
    const std::optional<Boite> b = std::move(ouverte_);
    ouverte_.reset();
    dialogue_ = nullptr;
    // The answer comes before the next box, which it may ask itself (it then joins the queue).
    if (b && b->fini)
        b->fini(d, resultat);
    if (!ouverte_)
        afficherSuivante();
}

bool DialoguesQt::versErreurStandard(const char* genre, const QString& texte)
{
    if (!abandonne_)
        return false;
    std::fprintf(stderr, "Kelmor (%s) : %s\n", genre, texte.toLocal8Bit().constData());
    std::fflush(stderr);
    return true;
}

void DialoguesQt::exclamation(const QString& texte)
{
    demander({"erreur", texte, [texte] { return boite(QMessageBox::Warning, texte, QMessageBox::Ok); }, {}});
}

void DialoguesQt::information(const QString& texte)
{
    demander({"information", texte, [texte] { return boite(QMessageBox::Information, texte, QMessageBox::Ok); }, {}});
}

void DialoguesQt::message(const QString& texte)
{
    demander({"message", texte, [texte] { return boite(QMessageBox::NoIcon, texte, QMessageBox::Ok); }, {}});
}

void DialoguesQt::question(const QString& texte, Suite<bool> reponse)
{
    demander({"question sans réponse", texte,
              [texte] {
                  return boite(QMessageBox::Question, texte, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
              },
              [reponse = std::move(reponse)](QDialog* d, int) {
                  auto* b = static_cast<QMessageBox*>(d);
                  reponse(b->standardButton(b->clickedButton()) == QMessageBox::Yes);
              }});
}

void DialoguesQt::choisirFichier(const QString& titre, const QString& dossierInitial, const QString& filtre,
                                 Suite<QString> choix)
{
    demander({"fichier non choisi", titre,
              [=] { return dialogueFichier(titre, dossierInitial, filtre, QFileDialog::ExistingFile); },
              [choix = std::move(choix)](QDialog* d, int r) { choix(choisi(d, r)); }});
}

void DialoguesQt::choisirDossier(const QString& titre, const QString& dossierInitial, Suite<QString> choix)
{
    demander({"dossier non choisi", titre,
              [=] { return dialogueFichier(titre, dossierInitial, {}, QFileDialog::Directory); },
              [choix = std::move(choix)](QDialog* d, int r) { choix(choisi(d, r)); }});
}

void DialoguesQt::direEnAttente()
{
    if (ouverte_)
        versErreurStandard("boîte fermée sans réponse", ouverte_->texte);
    for (const Boite& b : boitesEnAttente_)
        versErreurStandard(b.genre, b.texte);
}

void DialoguesQt::abandonner()
{
    // Once the display is gone its widgets are not touched any more, and all was told.
    if (affichagePerdu_)
        return;
    abandonne_ = true;
    direEnAttente();
    // Their answers are dropped: nobody gave them.
    if (dialogue_) {
        QObject::disconnect(dialogue_, &QDialog::finished, &contexte_, nullptr);
        dialogue_->close();
    }
    dialogue_ = nullptr;
    ouverte_.reset();
    boitesEnAttente_.clear();
    if (!libres_.empty())
        planifier();
}

void DialoguesQt::perdreAffichage()
{
    if (affichagePerdu_)
        return;
    // Only the model is read and nothing is freed: the widgets may belong to a dead display.
    abandonne_ = true;
    affichagePerdu_ = true;
    direEnAttente();
}

void DialoguesQt::quandLibre(std::function<void()> suite)
{
    if (!suite)
        return;
    libres_.push_back(std::move(suite));
    planifier();
}

void DialoguesQt::planifier()
{
    QTimer::singleShot(0, &contexte_, [this] { executerLibres(); });
}

void DialoguesQt::executerLibres()
{
    // A run may ask a box (the rest then waits for the queue of boxes to drain) or queue another run.
    while (!ouverte_ && !libres_.empty()) {
        auto suite = std::move(libres_.front());
        libres_.pop_front();
        suite();
    }
}
