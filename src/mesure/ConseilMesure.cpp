#include "mesure/ConseilMesure.h"

#include <algorithm>
#include <cmath>

#include <QJsonDocument>
#include <QJsonObject>

#include "calc/Constantes.h"
#include "calc/NombresRegionaux.h"
#include "etude/AnalyseNec.h"
#include "etude/TexteAnalyse.h"
#include "mesure/ChiffresReleve.h"

using namespace Qt::StringLiterals;

namespace Mesure {

namespace {

constexpr double PRECISION_RIEN_A_COUPER = 0.001;  // of the perimeter built
constexpr int LONGUEUR_NOM_MAX = 40;               // of a file's name in a sentence
// The cut is said to the millimetre: at 14 MHz, 1 % of R in X is 8 mm of wire, 0.02 % under 0.2.
constexpr double TOLERANCE_X_CONSEIL = 0.0002;

// A long name keeps its start and its end: a sentence on a label or a page has to wrap.
QString NomCourt(const QString& nom) {
  if (nom.size() <= LONGUEUR_NOM_MAX) {
    return nom;
  }
  const qsizetype moitie = LONGUEUR_NOM_MAX / 2 - 1;
  // Never half of a character outside the basic plane.
  const qsizetype gauche = moitie - (nom[moitie - 1].isHighSurrogate() ? 1 : 0);
  const qsizetype droite = moitie - (nom[nom.size() - moitie].isLowSurrogate() ? 1 : 0);
  return nom.left(gauche) + u'…' + nom.right(droite);
}

// A measured resonance whose R is far from the model's is not the loop's: the advice would scale a
// frequency that says nothing of its length.
std::optional<QString> RefusResistance(const TMesure& mesure, const Nec::TResonance& modele) {
  if (!mesure.resistanceOhm) {
    return std::nullopt;
  }
  const double rapport = *mesure.resistanceOhm / modele.resistance;
  if (rapport >= 1 / RAPPORT_RESISTANCE_MAX && rapport <= RAPPORT_RESISTANCE_MAX) {
    return std::nullopt;
  }
  const Noyau::TFormateur f{u'.'};
  return u"au point d'alimentation, le relevé résonne à %1 MHz avec R = %2 Ω, le modèle de la "
         u"boucle construite à %3 MHz avec R = %4 Ω. Avec plus d'un facteur %5 entre les deux R, "
         u"ce "
         u"n'est pas la résonance de cette boucle : le câble, sa longueur ou l'adaptation est "
         u"probablement faux"_s.arg(f(mesure.frequenceMHz, 3), f(*mesure.resistanceOhm, 1),
                                    f(modele.frequenceMHz, 3), f(modele.resistance, 1),
                                    QString::number(RAPPORT_RESISTANCE_MAX));
}

}  // namespace

TCalculConseil::TCalculConseil(Nec::TLanceurNec& lanceur, QObject* parent)
    : QObject(parent), FOrdonnanceur(lanceur) {
  connect(&FOrdonnanceur, &Nec::TOrdonnanceurNec::Echoue, this,
          [this](const Nec::TErreurNec& erreur) {
            FTravail.reset();
            emit Echoue(erreur);
          });
}

void TCalculConseil::Annuler() {
  FOrdonnanceur.Annuler();
  FTravail.reset();
}

void TCalculConseil::Lancer(const Nec::TModeleBoucle& modele, double perimetreConstruitM,
                            const TMesure& mesure, const Ligne::TChaine& chaine) {
  Annuler();
  const Nec::TSegmentation segmentation = Nec::Segmenter(modele);
  if (const auto* refus = std::get_if<Nec::TRefusModele>(&segmentation)) {
    FTravail.emplace(TTravail{modele, 0, mesure, chaine});
    FOrdonnanceur.Refuser({Nec::TErreurNec::HorsLimites, refus->message, refus->resume});
    return;
  }
  Nec::TModeleBoucle construit = modele;
  construit.perimetreM = perimetreConstruitM;
  FTravail.emplace(TTravail{construit, std::get<int>(segmentation), mesure, chaine});
  // The formulas' loop resonates a little above F, the one built about in proportion to its
  // length; the model says by how much.
  const double estimation = modele.frequenceMHz * modele.perimetreM / perimetreConstruitM;
  DemanderZ(perimetreConstruitM, estimation, [this, estimation](std::complex<double> z) {
    FTravail->resonance.emplace(estimation, z);
    ChercherResonance();
  });
}

// One run: the impedance at the feed of the loop of `perimetreM` at `frequenceMHz`.
void TCalculConseil::DemanderZ(double perimetreM, double frequenceMHz,
                               std::function<void(std::complex<double>)> suite) {
  Nec::TModeleBoucle modele = FTravail->modele;
  modele.perimetreM = perimetreM;
  const Nec::TCalculNec calcul{{frequenceMHz, 0, 1}, {}};
  FOrdonnanceur.Executer(Nec::EcrireDeck(modele, FTravail->segments, {&calcul, 1}),
                         [this, suite = std::move(suite)](const Nec::TSortieNec& s) {
                           if (s.impedances.size() != 1) {
                             Echouer(u"le calcul de nec2c est incomplet"_s);
                             return;
                           }
                           suite(s.impedances.front().z);
                         });
}

void TCalculConseil::ChercherResonance() {
  TRechercheResonance& r = *FTravail->resonance;
  if (const std::optional<double> essai = r.Essai()) {
    DemanderZ(FTravail->modele.perimetreM, *essai, [this](std::complex<double> z) {
      FTravail->resonance->Recevoir(z);
      ChercherResonance();
    });
    return;
  }
  if (!r.Resultat()) {
    Refuser(u"le modèle de la boucle construite ne résonne pas à ±%1 % de %2 MHz"_s.arg(
        QString::number(TRechercheResonance::ECART_MAX * 100),
        Noyau::FormaterFixe(r.Depart(), 3, u'.')));
    return;
  }
  FTravail->centreMHz = *r.Resultat();
  Balayer();
}

void TCalculConseil::Balayer() {
  FTravail->balayage.emplace(Etude::FrequencesBalayage(FTravail->centreMHz, FTravail->demiLargeur));
  DemanderBalayage();
}

void TCalculConseil::DemanderBalayage() {
  const std::vector<int> indices = FTravail->balayage->Demandes();
  FTravail->pointsAttendus = int(indices.size());
  for (const int i : indices) {
    const double f = FTravail->balayage->Frequence(i);
    DemanderZ(FTravail->modele.perimetreM, f, [this, i](std::complex<double> z) {
      FTravail->balayage->Recevoir(i, z);
      if (--FTravail->pointsAttendus > 0) {
        return;
      }
      FTravail->balayage->Avancer();
      if (FTravail->balayage->Fini()) {
        FinirBalayage();
      } else {
        DemanderBalayage();
      }
    });
  }
}

std::optional<double> TCalculConseil::TosMinimalModele(
    const std::vector<Nec::TPointImpedance>& balayage, double echelle) const {
  Ligne::TChaine chaine = FTravail->chaine;
  for (Ligne::TElement& element : chaine) {
    if (auto* troncon = std::get_if<Ligne::TTroncon>(&element)) {
      troncon->longueurM *= echelle;
    }
  }
  TReleve releve{{}, true};
  for (const Nec::TPointImpedance& p : balayage) {
    const auto zPoste = Ligne::ZEntree(p.z, chaine, p.frequenceMHz);
    releve.points.push_back({p.frequenceMHz, Ligne::TOS(zPoste), p.z});
  }
  const auto minimum = TosMinimal(releve, FTravail->centreMHz);
  return std::holds_alternative<double>(minimum) ? std::optional(std::get<double>(minimum))
                                                 : std::nullopt;
}

// The model's own resonance, or SWR minimum through the section, for the loop as built; a
// minimum past the sweep's edge widens it.
void TCalculConseil::FinirBalayage() {
  TTravail& t = *FTravail;
  const double f0 = t.modele.frequenceMHz;
  const std::vector<Nec::TPointImpedance> balayage = t.balayage->Balayage();
  t.resonanceModele = Nec::Resonance(balayage, t.centreMHz);
  const QString ecart = QString::number(t.demiLargeur * 100);
  const QString centre = Noyau::FormaterFixe(t.centreMHz, 3, u'.');
  if (t.mesure.grandeur == TMesure::TGrandeur::Resonance) {
    if (!t.resonanceModele) {
      Refuser(u"le modèle de la boucle construite ne résonne pas à ±%1 % de %2 MHz"_s.arg(ecart,
                                                                                          centre));
      return;
    }
    if (const auto refus = RefusResistance(t.mesure, *t.resonanceModele)) {
      Refuser(*refus);
      return;
    }
    t.frequenceModeleMHz = t.resonanceModele->frequenceMHz;
  } else {
    const std::optional<double> minimum = TosMinimalModele(balayage, 1);
    if (!minimum && t.demiLargeur < ECART_RELEVE_MAX) {
      t.demiLargeur *= 2;
      Balayer();
      return;
    }
    if (!minimum) {
      Refuser(
          u"le SWR minimal du modèle de la boucle construite, à travers l'adaptation, n'est pas à "
          u"±%1 % de %2 MHz"_s.arg(ecart, centre));
      return;
    }
    t.frequenceModeleMHz = *minimum;
    // The perimeter that resonates at a target goes as its inverse.
    const bool avecLigne = std::any_of(t.chaine.begin(), t.chaine.end(), [](const auto& e) {
      return std::holds_alternative<Ligne::TTroncon>(e);
    });
    double rapport = avecLigne ? 0 : NAN;
    for (const double section : {1 + ECART_SECTION, 1 / (1 + ECART_SECTION)}) {
      if (!avecLigne) {
        break;
      }
      const std::optional<double> decale = TosMinimalModele(balayage, section);
      if (!decale) {
        rapport = NAN;
        break;
      }
      rapport = std::max(rapport, std::abs(*minimum / *decale - 1));
    }
    if (std::isfinite(rapport)) {
      t.rapportSection = rapport;
    }
  }
  const double cible = f0 * t.frequenceModeleMHz / t.mesure.frequenceMHz;
  // The search starts from the loop built, its impedance at the target and its own resonance:
  // the first try scales by the ratio of the two (for a resonance: proportional scaling).
  DemanderZ(t.modele.perimetreM, cible, [this, cible](std::complex<double> z) {
    const auto& resonance = FTravail->resonanceModele;
    FTravail->recherche.emplace(FTravail->modele, z,
                                resonance ? std::optional(resonance->frequenceMHz) : std::nullopt,
                                cible, TOLERANCE_X_CONSEIL);
    Essayer();
  });
}

void TCalculConseil::Essayer() {
  Etude::TRechercheAjustage& r = *FTravail->recherche;
  const std::optional<double> essai = r.Essai();
  if (!essai) {
    if (!r.Resultat()) {
      Refuser(u"la recherche du périmètre conseillé n'a pas abouti"_s);
      return;
    }
    const TTravail& t = *FTravail;
    const double conseille = r.Resultat()->perimetreM;
    TConseilMesure conseil{t.modele.perimetreM, t.mesure, t.frequenceModeleMHz,
                           t.mesure.frequenceMHz / t.frequenceModeleMHz, conseille};
    conseil.modele = t.modele;
    if (t.rapportSection) {
      conseil.deplacementSectionM = conseille * *t.rapportSection;
    }
    FTravail.reset();
    emit Termine(conseil);
    return;
  }
  DemanderZ(*essai, r.FrequenceCibleMHz(), [this](std::complex<double> z) {
    FTravail->recherche->Recevoir(z);
    Essayer();
  });
}

void TCalculConseil::Refuser(const QString& message) {
  Annuler();
  emit Echoue({Nec::TErreurNec::HorsLimites, u"Conseil impossible : "_s + message + u'.',
               u"Conseil impossible"_s});
}

void TCalculConseil::Echouer(const QString& message) {
  Annuler();
  emit Echoue({Nec::TErreurNec::Echec, u"Conseil impossible : "_s + message + u'.',
               u"Conseil impossible"_s});
}

std::variant<TMesure, QString> MesureDuReleve(const TReleve& releve, double frequenceMHz,
                                              bool auPointAlimentation, const QString& source) {
  const auto lu = auPointAlimentation ? ResonanceReleve(releve, frequenceMHz)
                                      : TosMinimal(releve, frequenceMHz);
  if (const auto* raison = std::get_if<QString>(&lu)) {
    return *raison;
  }
  const double frequence = std::get<double>(lu);
  if (!auPointAlimentation) {
    return TMesure{TMesure::TGrandeur::TosMinimal, frequence, source};
  }
  return TMesure{TMesure::TGrandeur::Resonance, frequence, source,
                 ResistanceReleve(releve, frequence)};
}

namespace {

// The SWR minimum moves with the match's electrical lengths, which the lines' velocity factors set.
QString PhraseSection(const TConseilMesure& c, QChar ds) {
  if (!c.deplacementSectionM) {
    return {};
  }
  const Noyau::TFormateur f{ds};
  const double cm = *c.deplacementSectionM * 100;
  return u" Des lignes d'adaptation %1 % plus longues ou plus courtes déplacent ce conseil de %2 cm%3"_s
      .arg(f(ECART_SECTION * 100, 0), f(cm, 1),
           *c.deplacementSectionM > DEPLACEMENT_SECTION_MAX_M
               ? u" : mesurez plutôt la résonance au point d'alimentation."_s
               : u"."_s);
}

}  // namespace

bool RienACouper(const TConseilMesure& c) {
  return std::abs(c.perimetreConseilleM / c.perimetreConstruitM - 1) <= PRECISION_RIEN_A_COUPER;
}

QString PhraseDifference(const TConseilMesure& c, QChar ds) {
  const Noyau::TFormateur f{ds};
  if (RienACouper(c)) {
    return u"Le conseil est à moins de "_s + f(PRECISION_RIEN_A_COUPER * 100, 1) +
           u" % du périmètre construit : rien à couper ni à ajouter"_s;
  }
  const double difference = (c.perimetreConseilleM - c.perimetreConstruitM) * 100;
  QString texte = (difference < 0 ? u"Raccourcir de "_s : u"Allonger de "_s) +
                  f(std::abs(difference), 1) + u" cm"_s;
  // Each side of the equilateral loop takes its third; other shapes share it otherwise.
  if (Forme::ParDefaut(c.modele.forme)) {
    texte += u" ("_s + f(std::abs(difference) / 3, 1) + u" cm par côté)"_s;
  }
  return texte;
}

QString PhraseConseil(const TConseilMesure& c, QChar ds) {
  const QString difference = PhraseDifference(c, ds);
  if (RienACouper(c)) {
    return difference + u'.' + PhraseSection(c, ds);
  }
  return difference + u" : périmètre "_s + Noyau::FormaterFixe(c.perimetreConseilleM, 3, ds) +
         u" m, "_s + Etude::TexteCotes(c.modele, c.perimetreConseilleM, ds) + u'.' +
         PhraseSection(c, ds);
}

int DecimalesFrequenceMesuree(double frequenceMHz) {
  constexpr double MILLIMETRE = 0.001;
  const double pasMHz = frequenceMHz * frequenceMHz * MILLIMETRE / Noyau::C_LUMIERE;
  return std::clamp(int(std::ceil(-std::log10(pasMHz))), 3, 8);
}

QString PhraseMesure(const TConseilMesure& c, QChar ds) {
  const Noyau::TFormateur f{ds};
  return u"Mesure sur la boucle de %1 m : %2 à %3 MHz (%4), %5 MHz selon le modèle ; facteur %6."_s
      .arg(f(c.perimetreConstruitM, 3),
           c.mesure.grandeur == TMesure::TGrandeur::Resonance ? u"résonance"_s : u"SWR minimal"_s,
           f(c.mesure.frequenceMHz, 3), NomCourt(c.mesure.source), f(c.frequenceModeleMHz, 3),
           f(c.facteur, 4));
}

QByteArray JsonConseil(const TConseilMesure& c) {
  const double difference = (c.perimetreConseilleM - c.perimetreConstruitM) * 100;
  const double coteConseille = Nec::CoteUnique(c.modele, c.perimetreConseilleM);
  const bool troisCotesEgaux = std::isfinite(coteConseille) &&
                               std::isfinite(Nec::CoteUnique(c.modele, c.perimetreConstruitM));
  const auto nombre = [&](double valeur) {
    return troisCotesEgaux ? QJsonValue(valeur) : QJsonValue(QJsonValue::Null);
  };
  QJsonObject objet{
      {u"perimetre_construit_m"_s, c.perimetreConstruitM},
      {u"mesure"_s, QJsonObject{{u"grandeur"_s, c.mesure.grandeur == TMesure::TGrandeur::Resonance
                                                    ? u"resonance"_s
                                                    : u"swr_min"_s},
                                {u"frequence_mhz"_s, c.mesure.frequenceMHz},
                                {u"source"_s, c.mesure.source}}},
      {u"frequence_modele_mhz"_s, c.frequenceModeleMHz},
      {u"facteur_environnement"_s, c.facteur},
      {u"perimetre_conseille_m"_s, c.perimetreConseilleM},
      {u"cote_conseille_m"_s, nombre(coteConseille)},
      {u"difference_cm"_s, difference},
      {u"difference_par_cote_cm"_s, nombre(difference / 3)},
  };
  // Other shapes share the change unevenly: a mast keeps its heights, so the horizontal side takes
  // more than its share.
  if (!troisCotesEgaux) {
    const Forme::TTriangle avant = Nec::TriangleModele(c.modele, c.perimetreConstruitM);
    const Forme::TTriangle apres = Nec::TriangleModele(c.modele, c.perimetreConseilleM);
    objet.insert(u"difference_cote_horizontal_cm"_s,
                 (apres.coteHorizontalM - avant.coteHorizontalM) * 100);
    objet.insert(u"difference_cote_oblique_cm"_s, (apres.coteObliqueM - avant.coteObliqueM) * 100);
  }
  if (c.deplacementSectionM) {
    objet.insert(u"deplacement_section_3pct_cm"_s, *c.deplacementSectionM * 100);
  }
  objet.insert(u"forme_conseillee"_s, Etude::JsonForme(c.modele, c.perimetreConseilleM));
  return QJsonDocument(objet).toJson(QJsonDocument::Indented);
}

}  // namespace Mesure
