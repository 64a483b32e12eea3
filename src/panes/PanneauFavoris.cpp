/*
 * Shows nine favourite buttons under a group bar, which holds a combo box of groups between back
 * and forward arrows and the current group's number. The owner fills the groups with
 * definirGroupes and a group's eight names with afficherGroupe. Each name becomes a logo from
 * logos_ or, without one, a text caption kept in legendes_ and wrapped again on each resize. Left
 * clicks report favoriClique; a right press on a favourite starts a drag, and the right release
 * reports the favourite under the cursor, or -1. parCode_ keeps changes made by code from being
 * reported as the user's group choice.
 */
#include "panes/PanneauFavoris.h"

#include "core/ReglesFavoris.h"
#include "panes/Accessibilite.h"
#include "panes/TexteBrut.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The tooltip also names the button for accessibility, through nommerBouton. The caller gives the
// visible text, which is empty for the favourites because poserLegende sets their text later.
QPushButton* creerBouton(QWidget* parent, const QString& nom, const QString& texte, const QString& infoBulle)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setToolTip(infoBulle);
    nommerBouton(b, infoBulle);
    return b;
}

std::array<QPushButton*, 9> creerFavoris(QWidget* parent)
{
    std::array<QPushButton*, 9> f{};
    for (int i = 0; i < 9; ++i) {
        // Object names run from Favori(0) to Favori(8). Favourite 0 gets its own tooltip because
        // it spans the grid's first row alone.
        f[i] = creerBouton(parent, QStringLiteral("Favori(%1)").arg(i), {}, i == 0 ? kInfoBulleFavori0 : kInfoBulleFavori);
        // Icons take 7/8 of the logo size: a 64×48 logo size would give a 56×42 icon.
        f[i]->setIconSize(QSize(LogosFavoris::Largeur, LogosFavoris::Hauteur) * 7 / 8);
        // The frame has the channel list's size: the buttons share it, whatever the pictures.
        f[i]->setMinimumSize(1, 1);
        // With the Ignored policy the grid's row stretches alone set the size, so a long caption
        // or a large icon does not widen the frame.
        f[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    return f;
}
}  // namespace

PanneauFavoris::PanneauFavoris(QWidget* parent)
    : QFrame(parent),
      FavorisListe(new QComboBox(this)),
      FavorisNumero(new QLabel(QStringLiteral("0"), this)),
      FavorisM(creerBouton(this, QStringLiteral("FavorisM"), QStringLiteral("◀"), kInfoBulleFavorisM)),
      FavorisP(creerBouton(this, QStringLiteral("FavorisP"), QStringLiteral("▶"), kInfoBulleFavorisP)),
      Favori(creerFavoris(this))
{
    setObjectName(QStringLiteral("Favoris"));
    FavorisListe->setObjectName(QStringLiteral("FavorisListe"));
    FavorisListe->setToolTip(kInfoBulleFavorisListe);
    // Sized on four characters plus the icon rather than on the longest group name, so long names
    // do not widen the bar.
    FavorisListe->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FavorisListe->setMinimumContentsLength(4);
    FavorisNumero->setObjectName(QStringLiteral("FavorisNuméro"));
    FavorisNumero->setAlignment(Qt::AlignCenter);
    // Each arrow is as wide as its glyph plus 12 pixels, and the combo box takes the rest of the
    // row through its stretch of 1.
    for (QPushButton* b : {FavorisM, FavorisP})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 12);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(2, 2, 2, 2);
    colonne->setSpacing(2);
    auto* groupe = new QHBoxLayout;
    groupe->setSpacing(2);
    groupe->addWidget(FavorisM);
    groupe->addWidget(FavorisListe, 1);
    groupe->addWidget(FavorisP);
    groupe->addWidget(FavorisNumero);
    colonne->addLayout(groupe);
    auto* grille = new QGridLayout;
    grille->setSpacing(2);
    // Favourite 0 spans both columns of row 0, and favourites 1 to 8 fill rows 1 to 4, two per
    // row. For example, i = 5 gives row 1 + 4/2 = 3 and column 4 % 2 = 0.
    grille->addWidget(Favori[0], 0, 0, 1, 2);
    for (int i = 1; i <= 8; ++i)
        grille->addWidget(Favori[i], 1 + (i - 1) / 2, (i - 1) % 2);
    // Equal stretch on all five rows splits the height evenly, since the buttons ignore their own
    // size hints.
    for (int r = 0; r < 5; ++r)
        grille->setRowStretch(r, 1);
    colonne->addLayout(grille, 1);

    // g is -1 while the list is empty or cleared. That case, and moves made by definirGroupes or
    // afficherGroupe while parCode_ is set, are not reported.
    connect(FavorisListe, &QComboBox::currentIndexChanged, this, [this](int g) {
        if (!parCode_ && g >= 0)
            emit groupeChoisi(g);
    });
    for (int i = 0; i < 9; ++i) {
        connect(Favori[i], &QPushButton::clicked, this, [this, i] { emit favoriClique(i); });
        // The frame filters each favourite's events to catch the right button for dragging; see
        // eventFilter.
        Favori[i]->installEventFilter(this);
    }
    // Each favourite starts from the key of an empty name, as afficherGroupe does for names that
    // are missing.
    for (int i = 0; i < 9; ++i)
        AfficherLogoFavori({}, i);
}

void PanneauFavoris::definirDossierLogos(const QString& dossier)
{
    logos_.definirDossier(dossier);
}

void PanneauFavoris::definirGroupes(const QStringList& noms)
{
    // parCode_ hides from groupeChoisi the moves that clear() and addItems make. The old index is
    // then restored within the new range: index 5 with three names becomes 2, and -1, as on the
    // first fill, becomes 0. With no names the index stays -1.
    parCode_ = true;
    const int g = FavorisListe->currentIndex();
    FavorisListe->clear();
    FavorisListe->addItems(noms);
    FavorisListe->setCurrentIndex(g < 0 ? 0 : qMin(g, FavorisListe->count() - 1));
    parCode_ = false;
}

void PanneauFavoris::afficherGroupe(int g, const QStringList& noms)
{
    parCode_ = true;
    // Set quietly, because this shows a group chosen elsewhere.
    FavorisListe->setCurrentIndex(g);
    parCode_ = false;
    FavorisNumero->setText(QString::number(g));
    // Favourites 1 to 8 show the group's first eight names. A missing name counts as empty, so a
    // short list resets the rest. Favourite 0 is left as it is.
    for (int i = 1; i <= 8; ++i)
        AfficherLogoFavori(noms.value(i - 1), i);
}

void PanneauFavoris::AfficherLogoFavori(const QString& Nom, int Index)
{
    // Indices outside 0..8 return before reaching Favori[Index].
    if (Index < 0 || Index > 8)
        return;
    const QString cle = CleLogoFavori(Nom);
    const QPixmap logo = logos_.logo(cle);
    QPushButton* b = Favori[Index];
    // When a logo is found the caption is empty. Without one, the key itself becomes the caption,
    // and poserLegende lays it out.
    if (logo.isNull()) {
        b->setIcon({});
        legendes_[Index] = cle;
    } else {
        b->setIcon(QIcon(logo));
        legendes_[Index].clear();
    }
    // A logo or a caption cut in two lines: the key names the button whole.
    b->setAccessibleName(cle);
    poserLegende(Index);
}

void PanneauFavoris::poserLegende(int Index)
{
    QPushButton* b = Favori[Index];
    const QString& texte = legendes_[Index];
    // The caption must fit in the button's width less 8 pixels.
    const int place = b->width() - 8;
    // A caption that fits, or a single word with no blank to break at, goes on one line as it is.
    if (b->fontMetrics().horizontalAdvance(texte) <= place || !texte.contains(QLatin1Char(' '))) {
        b->setText(legendeBrute(texte));
        return;
    }
    // Break at the blank nearest the middle.
    int coupure = -1;
    // Take "Canal Plus Sport" (16 characters, middle at 8). Its blanks at 5 and 10 lie 3 and 2
    // away, so the break falls at 10, giving "Canal Plus" over "Sport". On a tie the strict <
    // keeps the first blank.
    for (int i = 0; i < texte.size(); ++i)
        if (texte[i] == QLatin1Char(' ') && (coupure < 0 || qAbs(i - texte.size() / 2) < qAbs(coupure - texte.size() / 2)))
            coupure = i;
    // The blank at coupure is dropped and the line break takes its place.
    b->setText(legendeBrute(texte.left(coupure) + QLatin1Char('\n') + texte.mid(coupure + 1)));
}

void PanneauFavoris::resizeEvent(QResizeEvent* e)
{
    // Captions depend on the buttons' widths, so each one is laid out again once the base class
    // has handled the resize.
    QFrame::resizeEvent(e);
    for (int i = 0; i < 9; ++i)
        poserLegende(i);
}

QString PanneauFavoris::legende(int Index) const
{
    // The result is empty when favourite Index shows a logo.
    return legendes_.at(Index);
}

bool PanneauFavoris::montreImage(int Index) const
{
    // True only when the favourite shows a logo, because AfficherLogoFavori sets an icon in that
    // case alone.
    return !Favori.at(Index)->icon().isNull();
}

// Maps a widget back to its favourite's index. Any other object, the frame included, gives -1.
int PanneauFavoris::indexDe(const QObject* objet) const
{
    for (int i = 0; i < 9; ++i)
        if (Favori[i] == objet)
            return i;
    return -1;
}

int PanneauFavoris::favoriSous(const QPoint& global) const
{
    // Climbs from the widget under the point through its parents, so a point on a favourite's
    // child still counts. A widget outside the favourites gives -1.
    if (QWidget* dessous = QApplication::widgetAt(global)) {
        for (QWidget* w = dessous; w; w = w->parentWidget())
            if (const int i = indexDe(w); i >= 0)
                return i;
        return -1;
    }
    // Where the window system cannot tell which window lies there, the frame's own layout does.
    if (QWidget* w = childAt(mapFromGlobal(global)))
        return indexDe(w);
    return -1;
}

bool PanneauFavoris::eventFilter(QObject* objet, QEvent* e)
{
    const int i = indexDe(objet);
    // Only presses and releases on the favourites are handled here; all other events go to
    // QFrame's filter.
    if (i < 0 || (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease))
        return QFrame::eventFilter(objet, e);
    auto* souris = static_cast<QMouseEvent*>(e);
    // Other buttons pass through, so left clicks still fire clicked and favoriClique.
    if (souris->button() != Qt::RightButton)
        return QFrame::eventFilter(objet, e);
    if (e->type() == QEvent::MouseButtonPress) {
        // A right press shows the move cursor on the pressed favourite.
        Favori[i]->setCursor(Qt::DragMoveCursor);
        emit glissementCommence(i);
    } else {
        // The release resets the cursor on all nine favourites and reports the favourite under the
        // release point, or -1 when the point falls outside them.
        for (QPushButton* b : Favori)
            b->unsetCursor();
        emit glissementTermine(favoriSous(souris->globalPosition().toPoint()));
    }
    // Right presses and releases are consumed, so the button itself does not receive them and
    // emits no clicked for them.
    return true;
}
