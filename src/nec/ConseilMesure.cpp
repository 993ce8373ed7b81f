#include "nec/ConseilMesure.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "calc/NombresRegionaux.h"
#include "nec/AnalyseNec.h"
#include "nec/Releve.h"

using namespace Qt::StringLiterals;

namespace Nec {

namespace {

constexpr double PRECISION_RIEN_A_COUPER = 0.001;  // of F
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

}  // namespace

TCalculConseil::TCalculConseil(TLanceurNec& lanceur, QObject* parent)
    : QObject(parent), FOrdonnanceur(lanceur) {
  connect(&FOrdonnanceur, &TOrdonnanceurNec::Echoue, this, [this](const TErreurNec& erreur) {
    FTravail.reset();
    emit Echoue(erreur);
  });
}

void TCalculConseil::Annuler() {
  FOrdonnanceur.Annuler();
  FTravail.reset();
}

void TCalculConseil::Lancer(const TModeleBoucle& modele, double perimetreConstruitM,
                            const TMesure& mesure) {
  Annuler();
  const TSegmentation segmentation = Segmenter(modele);
  if (const auto* refus = std::get_if<TRefusModele>(&segmentation)) {
    FTravail.emplace(TTravail{modele, 0, mesure, TBalayageInterpole(FrequencesBalayage(1))});
    FOrdonnanceur.Refuser({TErreurNec::HorsLimites, refus->message, refus->resume});
    return;
  }
  TModeleBoucle construit = modele;
  construit.perimetreM = perimetreConstruitM;
  // The formulas' loop resonates a little above F; the one built, in proportion to its length.
  const double centre = modele.frequenceMHz * modele.perimetreM / perimetreConstruitM;
  FTravail.emplace(TTravail{construit, std::get<int>(segmentation), mesure,
                            TBalayageInterpole(FrequencesBalayage(centre))});
  DemanderBalayage();
}

// One run: the impedance at the feed of the loop of `perimetreM` at `frequenceMHz`.
void TCalculConseil::DemanderZ(double perimetreM, double frequenceMHz,
                               std::function<void(std::complex<double>)> suite) {
  TModeleBoucle modele = FTravail->modele;
  modele.perimetreM = perimetreM;
  const TCalculNec calcul{{frequenceMHz, 0, 1}, {}};
  FOrdonnanceur.Executer(EcrireDeck(modele, FTravail->segments, {&calcul, 1}),
                         [this, suite = std::move(suite)](const TSortieNec& s) {
                           if (s.impedances.size() != 1) {
                             Refuser(u"le calcul de nec2c est incomplet"_s);
                             return;
                           }
                           suite(s.impedances.front().z);
                         });
}

void TCalculConseil::DemanderBalayage() {
  const std::vector<int> indices = FTravail->balayage.Demandes();
  FTravail->pointsAttendus = int(indices.size());
  for (const int i : indices) {
    const double f = FTravail->balayage.Frequence(i);
    DemanderZ(FTravail->modele.perimetreM, f, [this, i](std::complex<double> z) {
      FTravail->balayage.Recevoir(i, z);
      if (--FTravail->pointsAttendus > 0) {
        return;
      }
      FTravail->balayage.Avancer();
      if (FTravail->balayage.Fini()) {
        FinirBalayage();
      } else {
        DemanderBalayage();
      }
    });
  }
}

// The model's own resonance, or SWR minimum through the section, for the loop as built.
void TCalculConseil::FinirBalayage() {
  TTravail& t = *FTravail;
  const double f0 = t.modele.frequenceMHz;
  const std::vector<TPointImpedance> balayage = t.balayage.Balayage();
  const double centre = balayage[balayage.size() / 2].frequenceMHz;
  if (const auto resonance = Resonance(balayage, centre)) {
    t.resonanceModeleMHz = resonance->frequenceMHz;
  }
  std::variant<double, QString> modele = u""_s;
  if (t.mesure.grandeur == TMesure::TGrandeur::Resonance) {
    modele = t.resonanceModeleMHz
                 ? std::variant<double, QString>(*t.resonanceModeleMHz)
                 : u"le modèle de la boucle construite ne résonne pas à ±5 % de %1 MHz"_s.arg(
                       Noyau::FormaterFixe(centre, 3, u'.'));
  } else {
    TReleve releve{{}, true};
    for (const TPointImpedance& p : balayage) {
      const auto zStub = ZATraversLigne(p.z, Z_LIGNE_STUB, p.frequenceMHz, f0);
      releve.points.push_back({p.frequenceMHz, TOS(zStub), p.z});
    }
    modele = TosMinimal(releve, centre);
  }
  if (const auto* raison = std::get_if<QString>(&modele)) {
    Refuser(*raison);
    return;
  }
  t.frequenceModeleMHz = std::get<double>(modele);
  const double cible = f0 * t.frequenceModeleMHz / t.mesure.frequenceMHz;
  // The search starts from the loop built, its impedance at the target and its own resonance:
  // the first try scales by the ratio of the two (for a resonance: proportional scaling).
  DemanderZ(t.modele.perimetreM, cible, [this, cible](std::complex<double> z) {
    FTravail->recherche.emplace(FTravail->modele, z, FTravail->resonanceModeleMHz, cible,
                                TOLERANCE_X_CONSEIL);
    Essayer();
  });
}

void TCalculConseil::Essayer() {
  TRechercheAjustage& r = *FTravail->recherche;
  const std::optional<double> essai = r.Essai();
  if (!essai) {
    if (!r.Resultat()) {
      Refuser(u"la recherche du périmètre conseillé n'a pas abouti"_s);
      return;
    }
    const TTravail& t = *FTravail;
    const TConseilMesure conseil{t.modele.perimetreM, t.mesure, t.frequenceModeleMHz,
                                 t.mesure.frequenceMHz / t.frequenceModeleMHz,
                                 r.Resultat()->perimetreM};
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
  emit Echoue(
      {TErreurNec::Echec, u"Conseil impossible : "_s + message + u'.', u"Conseil impossible"_s});
}

std::variant<TMesure, QString> MesureDuReleve(const TReleve& releve, double frequenceMHz,
                                              bool auPointAlimentation, const QString& source) {
  const auto lu = auPointAlimentation ? ResonanceReleve(releve, frequenceMHz)
                                      : TosMinimal(releve, frequenceMHz);
  if (const auto* raison = std::get_if<QString>(&lu)) {
    return *raison;
  }
  return TMesure{
      auPointAlimentation ? TMesure::TGrandeur::Resonance : TMesure::TGrandeur::TosMinimal,
      std::get<double>(lu), source};
}

QString PhraseConseil(const TConseilMesure& c, double frequenceMHz, QChar ds) {
  const Noyau::TFormateur f{ds};
  if (std::abs(c.mesure.frequenceMHz / frequenceMHz - 1) <= PRECISION_RIEN_A_COUPER) {
    return u"La mesure est à moins de "_s + f(PRECISION_RIEN_A_COUPER * 100, 1) +
           u" % de F : rien à couper ni à ajouter."_s;
  }
  const double difference = (c.perimetreConseilleM - c.perimetreConstruitM) * 100;
  return u"%1 de %2 cm (%3 cm par côté) : périmètre %4 m, côté %5 m."_s.arg(
      difference < 0 ? u"Raccourcir"_s : u"Allonger"_s, f(std::abs(difference), 1),
      f(std::abs(difference) / 3, 1), f(c.perimetreConseilleM, 3), f(c.perimetreConseilleM / 3, 3));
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
  const QJsonObject objet{
      {u"perimetre_construit_m"_s, c.perimetreConstruitM},
      {u"mesure"_s, QJsonObject{{u"grandeur"_s, c.mesure.grandeur == TMesure::TGrandeur::Resonance
                                                    ? u"resonance"_s
                                                    : u"swr_min"_s},
                                {u"frequence_mhz"_s, c.mesure.frequenceMHz},
                                {u"source"_s, c.mesure.source}}},
      {u"frequence_modele_mhz"_s, c.frequenceModeleMHz},
      {u"facteur_environnement"_s, c.facteur},
      {u"perimetre_conseille_m"_s, c.perimetreConseilleM},
      {u"cote_conseille_m"_s, c.perimetreConseilleM / 3},
      {u"difference_cm"_s, difference},
      {u"difference_par_cote_cm"_s, difference / 3},
  };
  return QJsonDocument(objet).toJson(QJsonDocument::Indented);
}

}  // namespace Nec
