#pragma once

#include <complex>
#include <functional>
#include <optional>

#include <QObject>

#include "etude/BalayageInterpole.h"
#include "etude/RechercheAjustage.h"
#include "ligne/Transmission.h"
#include "mesure/ChiffresReleve.h"
#include "mesure/RechercheResonance.h"
#include "nec/CalculsNec.h"
#include "nec/OrdonnanceurNec.h"

namespace Mesure {

// What the analyser showed on the loop as built.
struct TMesure {
  enum class TGrandeur { Resonance, TosMinimal };
  TGrandeur grandeur = TGrandeur::Resonance;
  double frequenceMHz = 0;
  QString source = QStringLiteral("saisie");  // typed in, or the file's name
  // R at that resonance, where a sweep at the feed point (or carried back to it) gives R and X.
  std::optional<double> resistanceOhm{};
  bool operator==(const TMesure&) const = default;
};

// How far R at the measured resonance may stand from R at the resonance of the model of the loop
// built, as a ratio either way. The same loop over the grounds the model knows, 1 to 40 m up,
// stays within 1.7 of itself in free space, and within 2.6 a metre over sea water (nec2c,
// docs/NEC.md): 3 holds a model not told its site. A resonance further off is not this loop's: a
// sweep carried back through the wrong cable, or a match's own (a quarter wave turns 5 Ω into
// about 1300).
inline constexpr double RAPPORT_RESISTANCE_MAX = 3;

// How far from the formulas' perimeter a loop built for F may be, as a ratio either way.
inline constexpr double RAPPORT_PERIMETRE_CONSTRUIT_MAX = 1.5;

// What a sweep says: where X crosses zero when it was measured at the feed point, where the SWR
// is lowest otherwise (the SWR along a lossless feeder is the same whatever its length, an X is
// not); or why it says nothing.
std::variant<TMesure, QString> MesureDuReleve(const TReleve& releve, double frequenceMHz,
                                              bool auPointAlimentation, const QString& source);

// The cut, from the measurement: the model explains it by one factor on frequency,
// k = f measured / f of the model for the perimeter built (resonance against resonance, or SWR
// minimum through the match and the feeder chosen against the same), and the advice is the
// perimeter whose model resonates at F / k. The model brings what the builder did not change (wire,
// height, section, a resonance that moves less than the length); the measurement what the model
// does not know.
struct TConseilMesure {
  double perimetreConstruitM;
  TMesure mesure;
  double frequenceModeleMHz;  // the same quantity, of the model of the loop built
  double facteur;             // k
  double perimetreConseilleM;
  // From an SWR minimum, which takes the match's lines for cut exactly: how far the advice moves
  // for lines 3 % longer or shorter (a usual spread of velocity factor). None without a line.
  std::optional<double> deplacementSectionM{};
  Nec::TModeleBoucle modele{};  // of the loop built: its shape, which the advice keeps
};

// The spread of the section's electrical length that the SWR-minimum advice is checked against,
// and the move beyond which a measurement at the feed point is the better one.
inline constexpr double ECART_SECTION = 0.03;
inline constexpr double DEPLACEMENT_SECTION_MAX_M = 0.01;

class TCalculConseil : public QObject {
  Q_OBJECT

 public:
  explicit TCalculConseil(Nec::TLanceurNec& lanceur, QObject* parent = nullptr);

  // `modele`: the loop of the formulas at F, with its ground and wire, whose segments every run
  // keeps. `chaine`: the match and the feeder an SWR minimum was read through, from the loop.
  void Lancer(const Nec::TModeleBoucle& modele, double perimetreConstruitM, const TMesure& mesure,
              const Ligne::TChaine& chaine);
  void Annuler();

 signals:
  void Termine(const Mesure::TConseilMesure& conseil);
  void Echoue(const Nec::TErreurNec& erreur);

 private:
  struct TTravail {
    Nec::TModeleBoucle modele;  // at the perimeter built
    int segments;
    TMesure mesure;
    Ligne::TChaine chaine;
    std::optional<TRechercheResonance> resonance{};
    double centreMHz = 0;  // of the model's sweep: where the model of the loop built resonates
    double demiLargeur = Nec::DEMI_LARGEUR_BALAYAGE;
    std::optional<Etude::TBalayageInterpole> balayage{};
    int pointsAttendus = 0;
    double frequenceModeleMHz = 0;
    std::optional<Nec::TResonance> resonanceModele{};
    std::optional<double> rapportSection{};  // P advised × this − P: the section's move
    std::optional<Etude::TRechercheAjustage> recherche{};
  };

  void DemanderZ(double perimetreM, double frequenceMHz,
                 std::function<void(std::complex<double>)> suite);
  void ChercherResonance();
  void Balayer();
  void DemanderBalayage();
  void FinirBalayage();
  // The model's SWR minimum through the chain, its lines `echelle` times as long.
  std::optional<double> TosMinimalModele(const std::vector<Nec::TPointImpedance>& balayage,
                                         double echelle) const;
  void Essayer();
  // The model cannot say: a sentence for the user, not a failure of the solver.
  void Refuser(const QString& message);
  void Echouer(const QString& message);

  Nec::TOrdonnanceurNec FOrdonnanceur;
  std::optional<TTravail> FTravail;
};

// The decimals of a measured frequency, in MHz, that tell a millimetre of wire on the loop cut
// for F: a loop is about one wavelength round, so 1 mm is F² · 1 mm / c.
int DecimalesFrequenceMesuree(double frequenceMHz);

// Within a thousandth of the loop built, the advice is the wire's own stretch and the tape's.
bool RienACouper(const TConseilMesure& conseil);

// « Raccourcir de 12,3 cm (4,1 cm par côté) : périmètre 22,341 m, côté 7,447 m. », « Allonger … »,
// or that nothing needs cutting where the advice is within 0.1 % of the loop built; from an SWR
// minimum,
// followed by how far the match's lines 3 % off move it, and the better measurement where that is
// more than a centimetre.
QString PhraseConseil(const TConseilMesure& conseil, QChar ds);
// « Allonger de 5,5 cm (1,8 cm par côté) », or that nothing needs cutting: the change alone.
QString PhraseDifference(const TConseilMesure& conseil, QChar ds);
// « Mesure sur la boucle de 22,458 m : résonance à 14,210 MHz (saisie), 14,180 MHz selon le
// modèle ; facteur 1,0021. »
QString PhraseMesure(const TConseilMesure& conseil, QChar ds);
QByteArray JsonConseil(const TConseilMesure& conseil);

}  // namespace Mesure

Q_DECLARE_METATYPE(Mesure::TConseilMesure)
