#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "etude/AnalyseBandes.h"
#include "etude/SyntheseAnalyse.h"
#include "ligne/Descente.h"

namespace Etude {

// The solver's sweep as the line library takes it.
std::vector<Ligne::TPointZ> PointsZ(const TResultatAnalyse& resultat);
std::vector<Ligne::TPointZ> PointsZ(const std::vector<Nec::TPointImpedance>& points);

// The loop the builder cuts, on the sweep's frequencies: its impedance at F is the solver's (the
// trim's last run); around F, the analysed loop's sweep scaled by the perimeters' ratio (a loop k
// times longer has at f what the shorter one has at k·f), moved to meet that value at F, and
// carried on in a straight line past the sweep's ends. Without a trim, the analysed loop's sweep.
std::vector<Ligne::TPointZ> BalayageBoucleCoupee(const TResultatAnalyse& resultat);
// The same over the wide sweep, F ± 15 %.
std::vector<Ligne::TPointZ> BalayageLargeBoucleCoupee(const TResultatAnalyse& resultat);

// The calculator's own section: the catalogue's line of its cable with the velocity typed in its
// window; a lossless 75 Ω line for a cable of the user's own.
Ligne::TLigne SectionCalculateur(const QString& cable, double velocite);

// The index of the option of that code, else the calculator's section's (the first).
size_t OptionChoisie(const std::vector<Ligne::TOptionAdaptation>& options, const QString& code);

// The builder's choices: the match picked (its code; empty: the calculator's section), the lines
// they have for a match (none: the catalogue's best), the feeder.
struct TLignePersonnelle {
  double z0Ohm;
  double velocite;
  double perteDb100mAF;  // at F
  bool operator==(const TLignePersonnelle&) const = default;
};
// What the builder's own line may be: the window's boxes, the remembered setup and the command
// line hold it to these.
struct TPlage {
  double min, max;
  bool Contient(double valeur) const { return valeur >= min && valeur <= max; }
};
inline constexpr TPlage PLAGE_Z0_PERSONNELLE{1, 1000};  // Ω
inline constexpr TPlage PLAGE_VELOCITE_PERSONNELLE{0.01, 1};
inline constexpr TPlage PLAGE_PERTE_PERSONNELLE{0, 100};  // dB/100 m at F
inline const QString NOM_LIGNE_PERSONNELLE = QStringLiteral("personnelle");
// The builder's own line named before F makes it: `Adapter` puts in its figures.
Ligne::TLigne LigneAFaire();

// A band the builder names, in MHz.
struct TPlageFrequences {
  double basMHz, hautMHz;
  bool operator==(const TPlageFrequences&) const = default;
};

struct TChoixAdaptation {
  QString choix;
  std::vector<QString> lignes;
  // A feeder named « personnelle » is the builder's own line.
  std::optional<Ligne::TDescente> descente;
  // The builder's own line, offered beside the catalogue's.
  std::optional<TLignePersonnelle> personnelle;
  // The band worked, when it is not the amateur band that holds F; a tuner in the shack.
  std::optional<TPlageFrequences> bande;
  bool coupleur = false;
  bool operator==(const TChoixAdaptation&) const = default;
};

// The band the builder works: the one they named, else the amateur band that holds F, else
// F ± 1 %, which the views say. Its SWR: 2 at the transmitter, the tuner's range with one.
struct TBandeEtudiee {
  Ligne::TBandeTravail travail;
  QString nom;  // the amateur band's (« 40 m »); empty for a band named or off the bands
  bool horsBandes = false;
};
inline constexpr double DEMI_BANDE_HORS_BANDES = 0.01;  // of F
TBandeEtudiee BandeEtudiee(double frequenceMHz, const TChoixAdaptation& choix);

// A band named upside down, that does not hold F, or reaches past F ± 15 % where the wide sweep
// ends: the sentence that says so; or nothing.
std::optional<QString> RefusBande(const TPlageFrequences& bande, double frequenceMHz, QChar ds);

// Another band through the match and the feeder; no figures where the solver has none for it.
struct TBandeAdaptee {
  QString bande;
  std::optional<Ligne::TBilanBande> bilan;
  std::optional<double> horsModele;  // else: the loop's size there, in wavelengths
  QString nonFiable;                 // else: why the solver's answer is no loop's
};

// Everything the match gives for the analysed loop.
struct TAdaptationAnalyse {
  double perimetreM = 0;  // of the loop matched: the one to cut, else the one analysed
  TBandeEtudiee bande;
  Ligne::Complexe zF;
  std::vector<Ligne::TOptionAdaptation> options;
  size_t choisie = 0;  // in `options`
  const Ligne::TOptionAdaptation& Choisie() const { return options.at(choisie); }
  std::optional<Ligne::TDescente> descente;
  Ligne::TBilanPoste bilan;           // of the option picked, at F
  std::vector<double> tosAdaptation;  // over the sweep, on the 50 Ω side of the match picked
  std::vector<double> tosAuPoste;     // over the sweep, with a feeder
  std::optional<double> perimetreBandes;
  std::vector<TBandeAdaptee> bandes;
};

TAdaptationAnalyse Adapter(const TResultatAnalyse& resultat, const QString& cable, double velocite,
                           const TChoixAdaptation& choix,
                           const std::optional<TImpedancesBandes>& bandes);

}  // namespace Etude
