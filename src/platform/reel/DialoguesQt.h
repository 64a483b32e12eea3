#pragma once
#include "platform/Dialogues.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

// Message boxes and file dialogs of Qt, modal to the whole application and kept above the
// main window. Each is shown and the call returns; its answer comes from the event loop.
// Their text comes from outside (channel names, file names) and is shown as plain text,
// never as rich text. One is shown at a time, in the order asked: the others wait for the
// one before to close, so that none hides another and they read in order.
class DialoguesQt : public Dialogues {
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    void exclamation(const QString& texte) override;
    void information(const QString& texte) override;
    void question(const QString& texte, Suite<bool> reponse) override;
    void choisirFichier(const QString& titre, const QString& dossierInitial, const QString& filtre,
                        Suite<QString> choix) override;
    void message(const QString& texte) override;
    void choisirDossier(const QString& titre, const QString& dossierInitial, Suite<QString> choix) override;
    // Queued: runs from the event loop, in the order asked, each one only while no box of
    // ours is open or waiting (one asked meanwhile, by an earlier one for instance, makes it wait).
    void quandLibre(std::function<void()> suite) override;
    void abandonner() override;
    // Runs from an exit handler while the toolkit ends: writes what the boxes say from their
    // model only. What waits for no box stays queued, as the event loop will not run again.
    void perdreAffichage() override;

    // Boxes shown or waiting to be shown.
    int ouvertes() const { return (ouverte_ ? 1 : 0) + static_cast<int>(boitesEnAttente_.size()); }
    // Boxes asked and not shown yet.
    int enAttente() const { return static_cast<int>(boitesEnAttente_.size()); }
    bool abandonne() const { return abandonne_; }

private:
    // What a box says, kept apart from its widget: it can be told on the standard error
    // output without touching the widget, and the widget is made only when its turn comes.
    struct Boite {
        const char* genre;  // how it is told on the standard error output when not shown
        QString texte;
        std::function<QDialog*()> creer;
        std::function<void(QDialog*, int)> fini;  // its answer, from the widget and its result
    };

    void demander(Boite boite);
    void afficherSuivante();
    void fermee(QDialog* d, int resultat);
    bool versErreurStandard(const char* genre, const QString& texte);
    void direEnAttente();
    void planifier();
    void executerLibres();

    QWidget* parent_ = nullptr;
    bool abandonne_ = false;
    bool affichagePerdu_ = false;
    std::optional<Boite> ouverte_;  // the one shown; a box waits only while one is
    QPointer<QDialog> dialogue_;    // its widget
    std::deque<Boite> boitesEnAttente_;
    std::deque<std::function<void()>> libres_;
    QObject contexte_;  // the queued runs and the answers die with this object
};
