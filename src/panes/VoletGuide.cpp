/*
 * Arranges three tabs in one pane: the recording schedule pane passed in, a TV guide with a date,
 * a programme list, a frequency and two action buttons, and an audience table of three read-only
 * columns. The owner fills the widgets through the afficher methods, which set parCode_ so that
 * the tab and list signals report only the user's choices. The buttons, the date and the frequency
 * are relayed as signals. Tabs are numbered from 1 outside the pane, so onglet() and ongletChoisi
 * add one to the widget's index. A separate label covers the window while a connection is in
 * progress.
 */
#include "panes/VoletGuide.h"

#include "panes/Boutons.h"
#include "panes/VoletProgrammation.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTextDocument>

#include <cmath>

VoletGuide::VoletGuide(VoletProgrammation* programmation, QWidget* parent)
    : QWidget(parent), programmation_(programmation)
{
    setObjectName("Fond1c");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    onglets_ = new QTabWidget(this);
    onglets_->setObjectName("GuiderOnglets");
    v->addWidget(onglets_);
    // The schedule pane comes from the owner and becomes the first tab, index 0, which is number 1
    // outside.
    onglets_->addTab(programmation_, "Programmation");

    auto* guide = new QWidget(onglets_);
    guide->setObjectName("FondGuide");
    auto* g = new QVBoxLayout(guide);
    date_ = new QComboBox(guide);
    date_->setObjectName("GuideDate");
    date_->setToolTip("Date des programmes à afficher");
    g->addWidget(date_);
    liste_ = new QListWidget(guide);
    liste_->setObjectName("GuideListe");
    liste_->setToolTip("Cliquer pour sélectionner, double-cliquer pour programmer");
    liste_->setAccessibleName("Programmes");
    g->addWidget(liste_, 1);
    frequence_ = new QComboBox(guide);
    frequence_->setObjectName("GuideFréq");
    frequence_->addItems({"Unique", "Quotidien", "Lundi-vendredi", "Hebdomadaire", "Mensuel"});
    frequence_->setToolTip("Fréquence de l'émission à programmer");
    g->addWidget(frequence_);
    auto* b = new QHBoxLayout;
    prog_ = nouveauBouton(guide, "GuideProg", "Programmer cette émission", "Programmer l'émission sélectionnée");
    resume_ = nouveauBouton(guide, "GuideRésumé", "Afficher le résumé", "Afficher le résumé de l'émission sélectionnée");
    // Both buttons stay disabled until afficherBoutons or afficherLignes enables them.
    prog_->setEnabled(false);
    resume_->setEnabled(false);
    b->addWidget(prog_);
    b->addWidget(resume_);
    g->addLayout(b);
    onglets_->addTab(guide, "Guide TV");

    auto* audience = new QWidget(onglets_);
    audience->setObjectName("FondAudience");
    auto* a = new QVBoxLayout(audience);
    auto* boites = new QHBoxLayout;
    // The ranks and the shares take the width of their widest text, the labels all the rest:
    // a label of 50 characters is whole there.
    const QString plusLarges[] = {QStringLiteral("15"), QStringLiteral("100.0 %")};
    const char* const colonnes[] = {"Rangs", "Parts d'audience", "Chaînes et programmes"};
    for (int i = 0; i < 3; ++i) {
        liste15_[i] = new QPlainTextEdit(audience);
        liste15_[i]->setObjectName(QStringLiteral("Liste15_%1").arg(i));
        liste15_[i]->setAccessibleName(QString::fromUtf8(colonnes[i]));
        liste15_[i]->setReadOnly(true);
        liste15_[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
        // With no wrapping and no vertical scroll bar, the three columns show their lines side by
        // side.
        liste15_[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (i < 2) {
            // The fixed width is the text width, plus the document margin and frame on both sides,
            // plus 2. With a 4-pixel margin, a 1-pixel frame and a 20-pixel "15", that gives 20 +
            // 10 + 2 = 32.
            const int marges = 2 * (int(std::ceil(liste15_[i]->document()->documentMargin())) + liste15_[i]->frameWidth());
            liste15_[i]->setFixedWidth(liste15_[i]->fontMetrics().horizontalAdvance(plusLarges[i]) + marges + 2);
        }
        // Only the third column, the labels, stretches.
        boites->addWidget(liste15_[i], i == 2 ? 1 : 0);
    }
    a->addLayout(boites, 1);
    auto* pied = new QHBoxLayout;
    auto* refresh = nouveauBouton(audience, "Refresh15", "Actualiser", "Actualiser l'audience");
    audienceNow_ = new QLabel(audience);
    audienceNow_->setObjectName("AudienceNow");
    audienceNow_->setTextFormat(Qt::PlainText);
    pied->addWidget(refresh);
    pied->addWidget(audienceNow_, 1);
    a->addLayout(pied);
    onglets_->addTab(audience, "Audience");

    // The label is created as this pane's child, but AfficherConnexion moves it to the window when
    // it is shown.
    connexion_ = new QLabel("Connexion en cours...", this);
    connexion_->setObjectName("Connecting");
    connexion_->setAlignment(Qt::AlignCenter);
    connexion_->setFrameShape(QFrame::Box);
    connexion_->setAutoFillBackground(true);
    connexion_->setMinimumSize(200, 60);
    // It stands over the window while the window takes no input: drawn as an enabled label,
    // not in the greyed colours of the disabled window it belongs to.
    QPalette lisible = connexion_->palette();
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Window, QPalette::Light, QPalette::Dark,
                                        QPalette::Mid, QPalette::Shadow})
        lisible.setColor(QPalette::Disabled, r, lisible.color(QPalette::Active, r));
    connexion_->setPalette(lisible);
    connexion_->hide();

    // Tab indices start at 0; ongletChoisi reports them from 1.
    connect(onglets_, &QTabWidget::currentChanged, this, [this](int i) {
        if (!parCode_)
            emit ongletChoisi(i + 1);
    });
    // activated fires only on the user's choice, unlike currentIndexChanged, so filling the dates
    // from code is not reported.
    connect(date_, &QComboBox::activated, this, &VoletGuide::jourChoisi);
    connect(liste_, &QListWidget::currentRowChanged, this, [this](int i) {
        if (!parCode_)
            emit ligneChoisie(i);
    });
    // A double-click is reported whatever parCode_ holds.
    connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { emit ligneDoubleCliquee(); });
    connect(frequence_, &QComboBox::activated, this, &VoletGuide::frequenceChoisie);
    connect(prog_, &QPushButton::clicked, this, &VoletGuide::programmer);
    connect(resume_, &QPushButton::clicked, this, &VoletGuide::resume);
    connect(refresh, &QPushButton::clicked, this, &VoletGuide::actualiserAudience);
}

int VoletGuide::onglet() const
{
    return onglets_->currentIndex() + 1;
}

// The change is made quietly and then reported once with the number asked for, whether or not the
// tab actually moved.
void VoletGuide::choisirOnglet(int onglet)
{
    parCode_ = true;
    onglets_->setCurrentIndex(onglet - 1);
    parCode_ = false;
    emit ongletChoisi(onglet);
}

void VoletGuide::afficherJours(const QStringList& jours, int index)
{
    parCode_ = true;
    date_->clear();
    date_->addItems(jours);
    date_->setCurrentIndex(index);
    parCode_ = false;
}

void VoletGuide::afficherLignes(const QStringList& lignes, int selection, bool programmer, bool resume)
{
    parCode_ = true;
    liste_->clear();
    for (const QString& t : lignes)
        liste_->addItem(t);  // plain text: a title never becomes markup
    // Up to ten rows after the selected one come into view.
    if (!lignes.isEmpty() && selection >= 0) {
        const int dernier = std::min<int>(static_cast<int>(lignes.size()) - 1, selection + 10);
        liste_->scrollToItem(liste_->item(dernier));
    }
    // A selection of -1 leaves no row selected, and the change is not reported.
    liste_->setCurrentRow(selection);
    parCode_ = false;
    afficherBoutons(programmer, resume);
}

void VoletGuide::afficherBoutons(bool programmer, bool resume)
{
    prog_->setEnabled(programmer);
    resume_->setEnabled(resume);
}

void VoletGuide::afficherFrequence(int index)
{
    // activated does not fire for a change made by code, so this choice is not reported back.
    frequence_->setCurrentIndex(index);
}

void VoletGuide::afficherAudience(const QString& rangs, const QString& parts, const QString& libelles,
                                  const QString& heure)
{
    // Each column gets plain text, so names are not read as markup.
    liste15_[0]->setPlainText(rangs);
    liste15_[1]->setPlainText(parts);
    liste15_[2]->setPlainText(libelles);
    audienceNow_->setText(heure);
}

void VoletGuide::AfficherConnexion(bool visible)
{
    if (!visible) {
        connexion_->hide();
        return;
    }
    // Moved under the top-level window so that it is centred over the whole window rather than
    // this pane. A 200×60 label in an 800×600 window lands at 300, 270.
    QWidget* fenetre = window();
    if (connexion_->parentWidget() != fenetre)
        connexion_->setParent(fenetre);
    // adjustSize comes first, so the centring uses the label's final size.
    connexion_->adjustSize();
    connexion_->move((fenetre->width() - connexion_->width()) / 2, (fenetre->height() - connexion_->height()) / 2);
    connexion_->raise();
    connexion_->show();
    // repaint paints at once instead of waiting for the event loop, as update would.
    connexion_->repaint();
}
