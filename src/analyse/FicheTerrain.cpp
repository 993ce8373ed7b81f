#include "analyse/FicheTerrain.h"

#include <algorithm>
#include <memory>

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "Version.h"
#include "analyse/DiagrammeTosBande.h"
#include "analyse/TexteConception.h"
#include "analyse/VueBoucle.h"
#include "calc/NombresRegionaux.h"
#include "calc/Presets.h"
#include "etude/TexteAdaptation.h"
#include "etude/TexteAnalyse.h"
#include "implantation/TexteImplantation.h"
#include "projet/ListeCoupe.h"
#include "projet/TexteProjet.h"
#include "ui/Polices.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double VUE_MM = 70;             // the side view's height
constexpr double INTERLIGNE_SERRE = 4.5;  // mm, lists of figures
constexpr double VUE_MIN_MM = 45;         // under the site search's lines, if they run long
// The SWR chart's height: what the page leaves it, within what stays readable with its labels.
constexpr double GRAPHIQUE_MIN_MM = 40;
constexpr double GRAPHIQUE_MAX_MM = 60;
constexpr double TITRE_MM = 7;       // a section's title, with its space above
constexpr double PIED_MM = 284;      // the footer's line
constexpr double MARGE_PIED_MM = 3;  // between the last line and the footer

// Writes lines down the page from a top edge, in millimetres.
class TEcriture {
 public:
  TEcriture(QPainter& peintre, int resolution, bool dessiner)
      : FPeintre(peintre), FResolution(resolution), FDessiner(dessiner) {}
  double Mm(double mm) const { return mm * FResolution / 25.4; }
  // False while the page is only measured: the lines advance, nothing is drawn.
  bool Dessine() const { return FDessiner; }

  void Police(int points, bool gras) {
    QFont police = PoliceSegoeUI(points);
    police.setBold(gras);
    FPeintre.setFont(police);
  }
  // One line at (x, y) mm, baseline below the top; returns the y of the next line.
  double Ligne(double x, double y, const QString& texte, double interligne = 5.2) {
    if (FDessiner) {
      FPeintre.drawText(QPointF(Mm(x), Mm(y + interligne * 0.75)), texte);
    }
    return y + interligne;
  }
  // Words wrapped within `largeur` mm, as many lines as they need; returns the y after them.
  double Paragraphe(double x, double y, double largeur, const QString& texte,
                    double interligne = 5.2) {
    if (FDessiner) {
      FPeintre.drawText(QRectF(Mm(x), Mm(y), Mm(largeur), Mm(1000)), Qt::TextWordWrap, texte);
    }
    return y + Hauteur(largeur, texte, interligne);
  }
  // What those words take down the page, in the font set, without drawing them.
  double Hauteur(double largeur, const QString& texte, double interligne) const {
    const QRectF occupe =
        FPeintre.boundingRect(QRectF(0, 0, Mm(largeur), Mm(1000)), Qt::TextWordWrap, texte);
    return std::max(interligne, occupe.height() * 25.4 / FResolution + 1);
  }
  double Titre(double x, double y, const QString& texte) {
    Police(11, true);
    const double suite = Ligne(x, y, texte, TITRE_MM);
    Police(9, false);
    return suite;
  }

 private:
  QPainter& FPeintre;
  int FResolution;
  bool FDessiner;
};

// What goes under the chart, measured before anything is drawn: the chart takes what is left.
double SousLeGraphique(TEcriture& p, const TContenuFiche& c) {
  p.Police(9, false);
  double hauteur = 2;
  if (!c.mesure.isEmpty()) {
    hauteur += TITRE_MM + p.Hauteur(180, c.mesure, INTERLIGNE_SERRE);
  }
  if (!c.bandes.empty()) {
    hauteur += 1 + TITRE_MM + INTERLIGNE_SERRE * double(1 + (c.bandes.size() + 1) / 2);
  }
  hauteur += 3 + 1 + TITRE_MM + 1;
  for (const QString& ligne : c.formules) {
    hauteur += p.Hauteur(176, ligne, INTERLIGNE_SERRE);
  }
  hauteur += 3 + TITRE_MM;
  for (const QString& ligne : c.entrees) {
    hauteur += p.Hauteur(180, ligne, INTERLIGNE_SERRE);
  }
  return hauteur;
}

}  // namespace

TContenuFiche ContenuFiche(const TEtatVerification& etat, QChar ds) {
  const Noyau::TFormateur f{ds};
  const Noyau::TEtatCalcul& c = *etat.calcul;
  const Etude::TResultatAnalyse& r = *etat.resultat;
  const Etude::TAdaptationAnalyse adaptation = etat.Adaptation();
  const Projet::TProjet projet = etat.ProjetCourant(adaptation);
  TContenuFiche contenu;
  contenu.titre = u"Delta loop %1 MHz : fiche de terrain"_s.arg(f(c.FFrequence, 3));
  contenu.vue = VueBoucle(projet, ds);
  contenu.projet = Projet::PhraseProjet(projet, ds);
  contenu.coupe = Projet::LignesCoupe(Projet::ListeCoupe(projet, ds), ds);
  if (const auto applique = etat.CandidatApplique()) {
    const Implantation::TDemandeImplantation& d = *etat.conception.lancee;
    contenu.site = {u"Site : "_s + Implantation::TexteSite(d.site, ds),
                    u"Objectif "_s + Implantation::TexteObjectif(d.objectif, ds),
                    PhraseCandidatApplique(*applique, *etat.conception.resultat, ds)};
  }
  contenu.tos = Projet::TosSurBande(projet);
  contenu.titreTos = TitreTosBande(contenu.tos, ds);
  if (etat.mesure && etat.mesure->conseil) {
    const Mesure::TConseilMesure& conseil = *etat.mesure->conseil;
    const QString ou = Projet::PhraseRetouche(projet, conseil, ds);
    contenu.mesure = Mesure::PhraseMesure(conseil, ds) + u' ' +
                     Mesure::PhraseDifference(conseil, ds) + u". "_s + ou;
  }
  contenu.bandes = Etude::TableauBandes(adaptation, ds);
  contenu.formules = {
      u"Périmètre "_s + f(c.FPerimetre, 3) + u" m, côté "_s + f(c.FCote, 3) + u" m, hauteur "_s +
          f(c.FHauteur, 3) + u" m, λ "_s + f(c.FLongueurOnde, 3) + u" m ; impédance "_s +
          f(c.FImpedanceLoop, 1) + u" Ω"_s,
      u"Stub 75 Ω λ/4 : électrique "_s + f(c.FStubLongueurElec, 3) + u" m, physique "_s +
          f(c.FStubLongueurPhys, 3) + u" m (vélocité "_s + f(c.FVelocite, 2) + u", "_s +
          etat.cable + u") ; SWR résiduel "_s + Etude::TexteTOS(c.FSWRResiduel, ds)};
  contenu.entrees = {
      u"Fréquence "_s + f(c.FFrequence, 3) + u" MHz · polarisation "_s +
          Etude::TextePolarisation(r) + u" · fil "_s + Etude::TexteFil(r.modele, ds),
      // The apex angle is the cut loop's, in the list above: the one analysed differs.
      Nec::DescriptionSol(etat.reglage.sol).nom.toString() +
          (etat.reglage.sol == Nec::TSol::Libre
               ? QString()
               : u", point bas à "_s + f(etat.reglage.hauteurM, 2) + u" m"_s) +
          (r.modele.forme.sommet == Forme::TSommet::Haut ? u" · sommet en haut"_s
                                                         : u" · sommet en bas"_s) +
          u" · gain "_s + f(r.gainMaxDbi, 2) + u" dBi"_s +
          (r.faisceau ? u", avant/arrière "_s + f(r.faisceau->avantArriereDb, 1) + u" dB"_s
                      : QString()) +
          u" (NEC-2)"_s};
  return contenu;
}

namespace {

// Everything above the footer, from the top of the page down; returns where it ends, in mm.
double Disposer(TEcriture& p, QPainter& peintre, const TContenuFiche& contenu,
                const TEtatVerification& etat, QChar ds, const QDate& date) {
  peintre.setPen(Qt::black);

  p.Police(16, true);
  double y = p.Ligne(15, 12, contenu.titre, 10);
  p.Police(9, false);
  if (p.Dessine()) {
    peintre.drawText(QRectF(p.Mm(15), p.Mm(12), p.Mm(180), p.Mm(8)),
                     Qt::AlignRight | Qt::AlignVCenter,
                     QLocale(QLocale::French).toString(date, u"d MMMM yyyy"_s));
  }

  // The design's headline, once and large: what the sheet is taken into the garden for.
  const double hautBoite = y + 1;
  p.Police(11, true);
  const double basTitre = p.Paragraphe(15, hautBoite + 1.5, 180, contenu.vue.titre, 6);
  p.Police(11, false);
  const double basBoite = p.Paragraphe(15, basTitre, 180, contenu.projet, 5.5) + 1;
  if (p.Dessine()) {
    peintre.fillRect(QRectF(p.Mm(13), p.Mm(hautBoite), p.Mm(184), p.Mm(basBoite - hautBoite)),
                     QColor(235, 242, 250));
  }
  p.Police(11, true);
  p.Paragraphe(15, hautBoite + 1.5, 180, contenu.vue.titre, 6);
  p.Police(11, false);
  p.Paragraphe(15, basTitre, 180, contenu.projet, 5.5);

  // Left, the cutting list; right, where the loop must hang and the loop as it hangs.
  const double hautColonnes = basBoite + 3;
  y = p.Titre(15, hautColonnes, u"À couper et à monter"_s);
  for (const QString& ligne : contenu.coupe) {
    y = p.Paragraphe(15, y, 92, ligne, INTERLIGNE_SERRE);
  }
  double droite = hautColonnes;
  for (const QString& ligne : contenu.site) {
    droite = p.Paragraphe(112, droite, 83, ligne, INTERLIGNE_SERRE);
  }
  TVueBoucle vueDeCote = contenu.vue;
  vueDeCote.titre = u"Vue de côté"_s;  // the loop is named just above
  const double hauteurVue = std::max(VUE_MIN_MM, hautColonnes + VUE_MM - droite);
  if (p.Dessine()) {
    DessinerVueBoucle(peintre, QRectF(p.Mm(112), p.Mm(droite), p.Mm(83), p.Mm(hauteurVue)),
                      vueDeCote, ds);
  }
  y = std::max(y, droite + hauteurVue) + 3;

  // The SWR at the transmitter across the band, through the match and the feeder.
  p.Police(10, true);
  y = p.Paragraphe(15, y, 180, contenu.titreTos, 5.5);
  p.Police(9, false);
  const double graphique =
      std::clamp(PIED_MM - 4 - y - SousLeGraphique(p, contenu), GRAPHIQUE_MIN_MM, GRAPHIQUE_MAX_MM);
  if (p.Dessine()) {
    DessinerTosBande(peintre, QRectF(p.Mm(15), p.Mm(y), p.Mm(180), p.Mm(graphique)), contenu.tos,
                     etat.calcul->FFrequence, ds);
  }
  y += graphique + 2;

  if (!contenu.mesure.isEmpty()) {
    y = p.Titre(15, y, u"Mesure"_s);
    y = p.Paragraphe(15, y, 180, contenu.mesure, INTERLIGNE_SERRE);
  }

  if (!contenu.bandes.empty()) {
    y = p.Titre(15, y + 1, u"Autres bandes, à travers cette adaptation et la descente"_s);
    // Two bands a row, as the tab's columns: the band, the SWR at the transmitter, the worst
    // loss, the verdict.
    const double colonnes[] = {0, 13, 38, 55};
    const QString entetes[] = {u"Bande"_s, u"SWR au poste"_s, u"Pertes"_s, u"Verdict"_s};
    p.Police(9, true);
    for (const double gauche : {15.0, 107.0}) {
      for (size_t k = 0; k < std::size(colonnes); ++k) {
        p.Ligne(gauche + colonnes[k], y, entetes[k], INTERLIGNE_SERRE);
      }
    }
    y += INTERLIGNE_SERRE;
    p.Police(9, false);
    for (size_t i = 0; i < contenu.bandes.size(); ++i) {
      const double gauche = i % 2 == 0 ? 15 : 107;
      const Etude::TLigneBande& b = contenu.bandes[i];
      const QString textes[] = {b.bande, b.tos, b.pertes, b.verdict};
      for (size_t k = 0; k < std::size(colonnes); ++k) {
        p.Ligne(gauche + colonnes[k], y, textes[k], INTERLIGNE_SERRE);
      }
      if (i % 2 == 1 || i + 1 == contenu.bandes.size()) {
        y += INTERLIGNE_SERRE;
      }
    }
  }

  // The calculator's own loop and stub: boxed and named, not to be cut.
  const double hautFormules = y + 3;
  y = p.Titre(17, hautFormules + 1, u"Formules traditionnelles (pour mémoire, pas à couper)"_s);
  for (const QString& ligne : contenu.formules) {
    y = p.Paragraphe(17, y, 176, ligne, INTERLIGNE_SERRE);
  }
  if (p.Dessine()) {
    peintre.setPen(QPen(Qt::darkGray, p.Mm(0.3)));
    peintre.drawRect(QRectF(p.Mm(13), p.Mm(hautFormules), p.Mm(184), p.Mm(y + 1 - hautFormules)));
    peintre.setPen(Qt::black);
  }

  y = p.Titre(15, y + 3, u"Entrées"_s);
  for (const QString& ligne : contenu.entrees) {
    y = p.Paragraphe(15, y, 180, ligne, INTERLIGNE_SERRE);
  }
  return y;
}

}  // namespace

void DessinerFiche(QPainter& peintre, int largeur, int hauteur, int resolution,
                   const TEtatVerification& etat, QChar ds, const QDate& date) {
  const TContenuFiche contenu = ContenuFiche(etat, ds);
  peintre.fillRect(QRect(0, 0, largeur, hauteur), Qt::white);
  // A sheet whose lists would run onto the footer is drawn smaller, centred, whole on its page:
  // measured first on the same painter, so that it wraps as it will be drawn.
  TEcriture mesure(peintre, resolution, false);
  const double fin = Disposer(mesure, peintre, contenu, etat, ds, date);
  const double echelle = std::min(1.0, (PIED_MM - MARGE_PIED_MM) / fin);
  TEcriture p(peintre, resolution, true);
  peintre.save();
  peintre.translate(largeur * (1 - echelle) / 2, 0);
  peintre.scale(echelle, echelle);
  Disposer(p, peintre, contenu, etat, ds, date);
  peintre.restore();

  p.Police(7, false);
  peintre.setPen(Qt::darkGray);
  p.Ligne(15, PIED_MM,
          u"Orvane "_s + QLatin1String(VERSION_ORVANE) +
              u" — formules traditionnelles et modèle NEC-2 (nec2c), "_s +
              QString::number(etat.resultat->segments) + u" segments."_s);
}

QByteArray FichePdf(const TEtatVerification& etat, QChar ds) {
  QBuffer tampon;
  tampon.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&tampon);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.setResolution(300);
    pdf.setTitle(u"Orvane : delta loop "_s + Noyau::FormaterFixe(etat.calcul->FFrequence, 3, ds) +
                 u" MHz"_s);
    pdf.setCreator(u"Orvane"_s);
    QPainter peintre(&pdf);
    DessinerFiche(peintre, pdf.width(), pdf.height(), pdf.resolution(), etat, ds,
                  QDate::currentDate());
  }
  return tampon.data();
}
