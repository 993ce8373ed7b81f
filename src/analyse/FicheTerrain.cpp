#include "analyse/FicheTerrain.h"

#include <algorithm>
#include <memory>

#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "Version.h"
#include "analyse/Comparaison.h"
#include "analyse/Graphiques.h"
#include "analyse/TexteConception.h"
#include "analyse/VueBoucle.h"
#include "calc/NombresRegionaux.h"
#include "calc/Presets.h"
#include "etude/TexteAdaptation.h"
#include "etude/TexteAnalyse.h"
#include "implantation/TexteImplantation.h"
#include "ui/Polices.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double VUE_MM = 70;             // the side view's height
constexpr double INTERLIGNE_SERRE = 4.5;  // mm, lists of figures
constexpr double VUE_MIN_MM = 45;         // under the site search's lines, if they run long
constexpr double PIED_MM = 284;           // the footer's line
constexpr double BAS_GRAPHIQUE_MM = PIED_MM - 3;

// Writes lines down the page from a top edge, in millimetres.
class TEcriture {
 public:
  TEcriture(QPainter& peintre, int resolution) : FPeintre(peintre), FResolution(resolution) {}
  double Mm(double mm) const { return mm * FResolution / 25.4; }

  void Police(int points, bool gras) {
    QFont police = PoliceSegoeUI(points);
    police.setBold(gras);
    FPeintre.setFont(police);
  }
  // One line at (x, y) mm, baseline below the top; returns the y of the next line.
  double Ligne(double x, double y, const QString& texte, double interligne = 5.2) {
    FPeintre.drawText(QPointF(Mm(x), Mm(y + interligne * 0.75)), texte);
    return y + interligne;
  }
  // Words wrapped within `largeur` mm, as many lines as they need; returns the y after them.
  double Paragraphe(double x, double y, double largeur, const QString& texte,
                    double interligne = 5.2) {
    const QRectF cadre(Mm(x), Mm(y), Mm(largeur), Mm(1000));
    const QRectF occupe = FPeintre.boundingRect(cadre, Qt::TextWordWrap, texte);
    FPeintre.drawText(cadre, Qt::TextWordWrap, texte);
    return y + std::max(interligne, occupe.height() * 25.4 / FResolution + 1);
  }
  // One line in bold at `points`, smaller where it would run past `largeur` mm: the line a builder
  // reads in the garden is never cut.
  double LigneAjustee(double x, double y, double largeur, int points, const QString& texte) {
    for (; points > 9; --points) {
      Police(points, true);
      if (FPeintre.fontMetrics().horizontalAdvance(texte) <= Mm(largeur)) {
        break;
      }
    }
    const double suite = Ligne(x, y, texte, points / 2.0);
    Police(9, false);
    return suite;
  }
  double Titre(double x, double y, const QString& texte) {
    Police(11, true);
    const double suite = Ligne(x, y, texte, 7);
    Police(9, false);
    return suite;
  }

 private:
  QPainter& FPeintre;
  int FResolution;
};

}  // namespace

void DessinerFiche(QPainter& peintre, int largeur, int hauteur, int resolution,
                   const TEtatVerification& etat, QChar ds, const QDate& date) {
  const Noyau::TFormateur f{ds};
  const Noyau::TEtatCalcul& c = *etat.calcul;
  const Etude::TResultatAnalyse& r = *etat.resultat;
  TEcriture p(peintre, resolution);
  peintre.fillRect(QRect(0, 0, largeur, hauteur), Qt::white);
  peintre.setPen(Qt::black);

  p.Police(16, true);
  double y = p.Ligne(15, 12, u"Delta loop %1 MHz : fiche de terrain"_s.arg(f(c.FFrequence, 3)), 10);
  p.Police(9, false);
  peintre.drawText(QRectF(p.Mm(15), p.Mm(12), p.Mm(180), p.Mm(8)),
                   Qt::AlignRight | Qt::AlignVCenter,
                   QLocale(QLocale::French).toString(date, u"d MMMM yyyy"_s));

  // The loop to cut, once and large: what the sheet is taken into the garden for.
  const Etude::TAdaptationAnalyse adaptation = etat.Adaptation();
  const TVueBoucle vue = VueBoucle(etat, adaptation.Choisie(), ds);
  const double perimetre = vue.triangle.PerimetreM();
  peintre.fillRect(QRectF(p.Mm(13), p.Mm(y + 1), p.Mm(184), p.Mm(22)), QColor(235, 242, 250));
  y = p.Titre(15, y + 2, vue.titre);
  y = p.LigneAjustee(
      15, y, 180, 16,
      u"Périmètre "_s + f(perimetre, 3) + u" m — "_s + Etude::TexteCotes(r.modele, perimetre, ds));
  y = p.Ligne(15, y,
              u"Alimentation : "_s + Etude::TexteAlimentation(r.modele, perimetre, ds) +
                  (adaptation.Choisie().calculateur
                       ? u"   Stub 75 Ω λ/4 : à couper "_s + f(c.FStubLongueurPhys, 3) + u" m"_s
                       : u"   Adaptation : "_s + vue.section));

  // The same loop seen as it hangs, beside the inputs. A loop picked from a site search says above
  // it where it must hang, what for, and why this one: the view is shorter, the page no longer.
  const double hautVue = y + 4;
  double basDroite = hautVue;
  const auto applique = etat.CandidatApplique();
  if (applique) {
    const Implantation::TDemandeImplantation& d = *etat.conception.lancee;
    for (const QString& ligne :
         {u"Site : "_s + Implantation::TexteSite(d.site, ds),
          u"Objectif "_s + Implantation::TexteObjectif(d.objectif, ds),
          PhraseCandidatApplique(*applique, *etat.conception.resultat, ds)}) {
      basDroite = p.Paragraphe(105, basDroite, 90, ligne, INTERLIGNE_SERRE);
    }
  }
  TVueBoucle vueDeCote = vue;
  vueDeCote.titre = u"Vue de côté"_s;  // the loop is named just above
  const double hauteurVue = std::max(VUE_MIN_MM, hautVue + VUE_MM - basDroite);
  DessinerVueBoucle(peintre, QRectF(p.Mm(105), p.Mm(basDroite), p.Mm(90), p.Mm(hauteurVue)),
                    vueDeCote, ds);
  basDroite += hauteurVue;

  y = p.Titre(15, hautVue, u"Entrées"_s);
  for (const QString& ligne :
       {u"Fréquence : "_s + f(c.FFrequence, 3) + u" MHz"_s,
        u"Coefficient de vélocité : "_s + f(c.FVelocite, 3) + u"   Câble : "_s + etat.cable,
        u"Polarisation : "_s + Etude::TextePolarisation(r),
        u"Fil : "_s + Etude::TexteFil(r.modele, ds),
        u"Sol (NEC-2) : "_s + Nec::DescriptionSol(etat.reglage.sol).nom.toString() +
            (etat.reglage.sol == Nec::TSol::Libre
                 ? QString()
                 : u", point bas à "_s + f(etat.reglage.hauteurM, 1) + u" m"_s),
        u"Forme demandée : "_s + Etude::TexteForme(r.modele, ds)}) {
    y = p.Ligne(15, y, ligne, INTERLIGNE_SERRE);
  }

  // The calculator's own figures: for comparison, not to cut.
  y = p.Titre(15, y + 3, u"Formules traditionnelles (pour comparaison)"_s);
  for (const QString& ligne :
       {u"Longueur d'onde λ : "_s + f(c.FLongueurOnde, 3) + u" m"_s,
        u"Périmètre : "_s + f(c.FPerimetre, 3) + u" m   Côté : "_s + f(c.FCote, 3) + u" m"_s,
        u"Hauteur du triangle : "_s + f(c.FHauteur, 3) + u" m"_s,
        u"Impédance de la boucle : "_s + f(c.FImpedanceLoop, 1) + u" Ω"_s,
        u"Stub 75 Ω λ/4 : électrique "_s + f(c.FStubLongueurElec, 3) + u" m, à couper "_s +
            f(c.FStubLongueurPhys, 3) + u" m"_s,
        u"SWR résiduel : "_s + Etude::TexteTOS(c.FSWRResiduel, ds)}) {
    y = p.Ligne(15, y, ligne, INTERLIGNE_SERRE);
  }

  y = p.Titre(15, std::max({y, hautVue + VUE_MM, basDroite}) + 3, u"NEC-2 (nec2c)"_s);
  p.Police(9, true);
  p.Ligne(15, y, u"Grandeur"_s);
  p.Ligne(80, y, u"Formules"_s);
  y = p.Ligne(125, y, u"NEC-2"_s);
  p.Police(9, false);
  for (const TLigneComparaison& ligne : Comparaison(etat, ds)) {
    p.Ligne(15, y, ligne.grandeur, INTERLIGNE_SERRE);
    p.Ligne(80, y, ligne.formules, INTERLIGNE_SERRE);
    y = p.Ligne(125, y, ligne.nec, INTERLIGNE_SERRE);
  }
  y = p.Ligne(15, y, u"Gain par polarisation : "_s + Etude::TexteGainsPolarisation(r, ds));

  // The match picked, with what to cut, and the other bands through it.
  const Ligne::TOptionAdaptation& choisie = adaptation.Choisie();
  y = p.Titre(15, y + 2, u"Adaptation : "_s + choisie.nom);
  y = p.Paragraphe(15, y, 180,
                   u"À couper : "_s + Etude::TexteLongueurs(choisie, ds) + u". SWR à F "_s +
                       Etude::TexteTOS(choisie.tosF, ds) + u". "_s +
                       Etude::PhraseDescente(adaptation, ds) + u'.');
  const std::vector<Etude::TLigneBande> bandes = Etude::TableauBandes(adaptation, ds);
  if (!bandes.empty()) {
    y = p.Titre(15, y + 1, u"Autres bandes"_s);
    y = p.Ligne(15, y,
                u"La boucle coupée, à travers cette adaptation et la descente : bords et milieu de "
                u"chaque bande, le verdict vaut pour toute la bande."_s);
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
    for (size_t i = 0; i < bandes.size(); ++i) {
      const double gauche = i % 2 == 0 ? 15 : 107;
      const Etude::TLigneBande& b = bandes[i];
      const QString textes[] = {b.bande, b.tos, b.pertes, b.verdict};
      for (size_t k = 0; k < std::size(colonnes); ++k) {
        p.Ligne(gauche + colonnes[k], y, textes[k], INTERLIGNE_SERRE);
      }
      if (i % 2 == 1 || i + 1 == bandes.size()) {
        y += INTERLIGNE_SERRE;
      }
    }
  }

  y += 2;
  if (r.ajustage) {
    y = p.Paragraphe(15, y, 180, Etude::PhraseAjustageAdaptee(r, adaptation, ds));
  }
  // The sweep and the point measured go on the chart with the cut they gave.
  TEtatVerification::TMesureTracee mesure;
  if (etat.mesure && etat.mesure->conseil) {
    const Mesure::TConseilMesure& conseil = *etat.mesure->conseil;
    y = p.Paragraphe(
        15, y + 1, 180,
        Mesure::PhraseMesure(conseil, ds) + u' ' + Mesure::PhraseDifference(conseil, ds) + u'.');
    mesure = etat.MesureTracee();
  }

  // The SWR chart, laid out at screen size and scaled onto the page.
  const std::unique_ptr<QChart> graphique(GraphiqueTOS(r, mesure));
  QGraphicsScene scene;
  scene.addItem(graphique.get());
  // What the sentences above leave of the page, above the footer.
  const double hauteurMm = std::min(84.0, BAS_GRAPHIQUE_MM - (y + 3));
  const QSizeF taille(900, 900 * hauteurMm / 180);
  graphique->resize(taille);
  const QRectF cadreGraphique(p.Mm(15), p.Mm(y + 3), p.Mm(180), p.Mm(hauteurMm));
  scene.render(&peintre, cadreGraphique, QRectF(QPointF(), taille));
  scene.removeItem(graphique.get());

  p.Police(7, false);
  peintre.setPen(Qt::darkGray);
  p.Ligne(15, PIED_MM,
          u"Orvane "_s + QLatin1String(VERSION_ORVANE) +
              u" — formules traditionnelles et modèle NEC-2 (nec2c), "_s +
              QString::number(r.segments) + u" segments."_s);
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
