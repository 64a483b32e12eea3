/*
 * Edits scheduled recordings: a date, start and end times, a channel and a frequency sit above a
 * list of the scheduled entries. Below them are buttons to stop, edit, delete and clean, a
 * free-space gauge and a shutdown option. valeurs and definirValeurs move the editor's fields as
 * one ValeursEditeur. afficherListe refills the list quietly through parCode_ and enables each
 * button from a BoutonsProgramme. Button clicks and the shutdown checkbox are relayed as signals,
 * and the action buttons are found again by object name, so those names must stay unique among the
 * pane's children.
 */
#include "panes/VoletProgrammation.h"

#include "panes/Boutons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

VoletProgrammation::VoletProgrammation(QWidget* parent) : QWidget(parent)
{
    setObjectName("FondProgramme");
    auto* v = new QVBoxLayout(this);

    auto* g = new QGridLayout;
    date_ = new QDateEdit(this);
    date_->setObjectName("ProgDate");
    date_->setDisplayFormat("dd/MM/yyyy");
    date_->setCalendarPopup(true);
    date_->setToolTip("Date de début de l'enregistrement");
    debut_ = new QTimeEdit(this);
    debut_->setObjectName("ProgDébut");
    debut_->setDisplayFormat("HH:mm");
    debut_->setToolTip("Heure de début de l'enregistrement");
    fin_ = new QTimeEdit(this);
    fin_->setObjectName("ProgFin");
    fin_->setDisplayFormat("HH:mm");
    fin_->setToolTip("Heure de fin de l'enregistrement");
    // The tooltips double as the accessible names.
    for (QWidget* w : std::initializer_list<QWidget*>{date_, debut_, fin_})
        w->setAccessibleName(w->toolTip());
    chaine_ = new QLabel(this);
    // Plain text, so a channel name is shown exactly as written.
    chaine_->setTextFormat(Qt::PlainText);
    chaine_->setObjectName("ProgChaîne");
    g->addWidget(date_, 0, 0);
    g->addWidget(debut_, 0, 1);
    g->addWidget(new QLabel("-", this), 0, 2);
    g->addWidget(fin_, 0, 3);
    g->addWidget(chaine_, 1, 0, 1, 4);
    // The caption on a line of its own, the list and "+" under it: each whole.
    auto* legendeFrequence = new QLabel("Fréquence de programmation de l'enregistrement :", this);
    g->addWidget(legendeFrequence, 2, 0, 1, 4);
    frequence_ = new QComboBox(this);
    // The buddy ties the caption to the list, so the caption labels it for keyboard focus and for
    // screen readers.
    legendeFrequence->setBuddy(frequence_);
    frequence_->setObjectName("ProgFréq");
    frequence_->addItems({"Unique", "Quotidien", "Lundi-vendredi", "Hebdomadaire", "Mensuel"});
    frequence_->setToolTip("Fréquence de l'enregistrement");
    g->addWidget(frequence_, 3, 0, 1, 2);
    // No pointer to the + button is kept; the connections below find it by its object name.
    g->addWidget(nouveauBouton(this, "ProgOK", "+", "Ajouter ce programme dans la liste"), 3, 3);
    v->addLayout(g);

    liste_ = new QListWidget(this);
    liste_->setObjectName("ProgListe");
    liste_->setToolTip("Cliquer pour sélectionner");
    liste_->setAccessibleName("Enregistrements programmés");
    v->addWidget(liste_, 1);
    v->addWidget(new QLabel("Légende : [A] = attente,  [E] = enregistrement en cours,  [X] = terminé", this));

    auto* b = new QHBoxLayout;
    b->addWidget(nouveauBouton(this, "Stopper", "Stopper", "Interrompre l'enregistrement en cours"));
    b->addWidget(nouveauBouton(this, "Modifier", "Modifier", "Modifier les paramètres de l'enregistrement sélectionné"));
    b->addWidget(nouveauBouton(this, "SupprimerSélection", "Supprimer", "Supprimer l'enregistrement sélectionné"));
    b->addWidget(nouveauBouton(this, "ToutSupprimer", "Effacer", "Supprimer tous les enregistrements"));
    b->addWidget(nouveauBouton(this, "Nettoyer", "Nettoyer", "Supprimer les enregistrements terminés"));
    v->addLayout(b);

    auto* e = new QHBoxLayout;
    e->addWidget(new QLabel("Espace libre sur le disque :", this));
    espace_ = new QLabel(this);
    espace_->setObjectName("EspaceLibre");
    e->addWidget(espace_);
    jauge_ = new QProgressBar(this);
    jauge_->setObjectName("EspaceBar1");
    // The gauge counts in thousandths: a fraction of 0.4235 becomes 423, since the cast truncates.
    jauge_->setRange(0, 1000);
    jauge_->setTextVisible(false);
    e->addWidget(jauge_, 1);
    v->addLayout(e);

    extinction_ = new QCheckBox("Eteindre l'ordinateur à la fin de l'enregistrement en cours ou à venir", this);
    extinction_->setObjectName("Extinction");
    extinction_->setToolTip("Désactivé si exécution automatique d'un programme en fin d'enregistrement");
    v->addWidget(extinction_);
    extinctionOff_ = nouveauBouton(this, "ExtinctionOFF", "Annuler l'extinction automatique",
                            "Cliquer sur ce bouton pour annuler l'extinction automatique");
    // "le gros bouton vert" the shutdown's notice sends the user to.
    extinctionOff_->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #2b8a3e; color: white; border: 1px solid #1b5e20; border-radius: 3px; }"
        "QPushButton:hover { background-color: #37a34c; }"
        "QPushButton:pressed { background-color: #1f6b2e; }"));
    gras(extinctionOff_, true);
    extinctionOff_->setMinimumHeight(36);
    // Hidden until afficherExtinctionOFF shows it.
    extinctionOff_->hide();
    v->addWidget(extinctionOff_);

    // Any change of the start, by the user or by definirValeurs, sets the end two hours later. A
    // start of 22:30 gives an end of 00:30, because QTime wraps around midnight.
    connect(debut_, &QTimeEdit::timeChanged, this, [this](const QTime& t) { fin_->setTime(t.addSecs(2 * 3600)); });
    // findChild returns the first child with that name; the buttons above were created under these
    // names.
    connect(findChild<QPushButton*>("ProgOK"), &QPushButton::clicked, this, &VoletProgrammation::ajouter);
    connect(findChild<QPushButton*>("Stopper"), &QPushButton::clicked, this, &VoletProgrammation::stopper);
    connect(findChild<QPushButton*>("Modifier"), &QPushButton::clicked, this, &VoletProgrammation::modifier);
    connect(findChild<QPushButton*>("SupprimerSélection"), &QPushButton::clicked, this, &VoletProgrammation::supprimer);
    connect(findChild<QPushButton*>("ToutSupprimer"), &QPushButton::clicked, this, &VoletProgrammation::toutSupprimer);
    connect(findChild<QPushButton*>("Nettoyer"), &QPushButton::clicked, this, &VoletProgrammation::nettoyer);
    connect(extinctionOff_, &QPushButton::clicked, this, &VoletProgrammation::annulerExtinction);
    connect(extinction_, &QCheckBox::toggled, this, &VoletProgrammation::extinctionChangee);
    connect(liste_, &QListWidget::currentRowChanged, this, [this](int i) {
        if (!parCode_)
            emit ligneChoisie(i);
    });
}

ValeursEditeur VoletProgrammation::valeurs() const
{
    ValeursEditeur v;
    v.date = date_->date();
    v.debut = debut_->time();
    v.fin = fin_->time();
    // The channel is read back from the label, as definirChaine or definirValeurs set it.
    v.chaine = chaine_->text();
    v.frequence = frequence_->currentIndex();
    return v;
}

void VoletProgrammation::definirValeurs(const ValeursEditeur& v)
{
    date_->setDate(v.date);
    debut_->setTime(v.debut);  // the start first: its change moves the end
    // Setting the end after the start lets the given end replace the one the start's change
    // computed. With start 20:00 and end 21:00, the end first becomes 22:00 and then 21:00.
    fin_->setTime(v.fin);
    chaine_->setText(v.chaine);
    frequence_->setCurrentIndex(v.frequence);
}

void VoletProgrammation::definirChaine(const QString& nom)
{
    chaine_->setText(nom);
}

void VoletProgrammation::afficherListe(const QStringList& lignes, int selection, const BoutonsProgramme& b)
{
    parCode_ = true;
    liste_->clear();
    liste_->addItems(lignes);
    // A selection of -1 leaves no row selected, and row changes from this refill are not reported.
    liste_->setCurrentRow(selection);
    parCode_ = false;
    // Each button's enabled state comes from the matching BoutonsProgramme flag.
    findChild<QPushButton*>("Stopper")->setEnabled(b.stopper);
    findChild<QPushButton*>("Modifier")->setEnabled(b.modifier);
    findChild<QPushButton*>("SupprimerSélection")->setEnabled(b.supprimer);
    findChild<QPushButton*>("ToutSupprimer")->setEnabled(b.toutSupprimer);
    findChild<QPushButton*>("Nettoyer")->setEnabled(b.nettoyer);
}

void VoletProgrammation::afficherEspaceLibre(const QString& texte, double fraction)
{
    espace_->setText(texte);
    // A negative fraction changes only the text and leaves the gauge as it was.
    if (fraction >= 0)
        jauge_->setValue(static_cast<int>(fraction * 1000));
}

void VoletProgrammation::activerExtinction(bool actif)
{
    // Only whether the user can toggle the box changes; its checked state is kept.
    extinction_->setEnabled(actif);
}

void VoletProgrammation::afficherExtinctionOFF(bool visible)
{
    extinctionOff_->setVisible(visible);
}
