#pragma once

#include <optional>
#include <variant>

#include <QChar>
#include <QCommandLineParser>
#include <QString>

#include "calc/Etat.h"
#include "commande/Entrees.h"
#include "etude/Adaptations.h"
#include "mesure/ConseilMesure.h"
#include "nec/ExecuteurNec.h"
#include "nec/ModeleNec.h"

// The commands, one file each; each returns the exit status.
namespace Commande {

// The 54-line report of Copy.
int Rapport(const Noyau::TEtatCalcul& etat, const TDemande& demande, QChar ds);

// The NEC-2 deck of the analysis.
int Deck(const Nec::TModeleBoucle& modele);

// Waits for the analysis in the event loop and prints it.
int Analyser(const Nec::TModeleBoucle& modele, bool json, QChar ds);

// The analysis, the match chosen and, when asked, the other bands; or the exit status of the
// refusal or failure, already said.
struct TAdaptationCommande {
  Etude::TResultatAnalyse resultat;
  Etude::TChoixAdaptation choix;
  std::optional<Etude::TImpedancesBandes> bandes{};
  Etude::TAdaptationAnalyse adaptation{};
};
std::variant<TAdaptationCommande, int> AttendreAdaptation(const QCommandLineParser& p,
                                                          Nec::TLanceurNec& lanceur,
                                                          const Nec::TModeleBoucle& modele,
                                                          const QString& cable, double velocite,
                                                          bool bandes, QChar ds);

// The perimeter of the loop measured, within reach of the loop analysed; or the exit status of
// the refusal, already said.
std::variant<double, int> LirePerimetreConstruit(const QCommandLineParser& p,
                                                 const Nec::TModeleBoucle& modele, QChar ds);

// The measurement given and the cut it gives, read through `chaine` (the match and the feeder)
// where it was taken through them; or the exit status of the refusal or failure, already said.
struct TConseilCommande {
  double perimetreConstruitM;
  Mesure::TMesure mesure;
  Mesure::TConseilMesure conseil;
};
std::variant<TConseilCommande, int> AttendreConseil(const QCommandLineParser& p,
                                                    Nec::TLanceurNec& lanceur,
                                                    const Nec::TModeleBoucle& modele,
                                                    double perimetreConstruitM,
                                                    const Ligne::TChaine& chaine, QChar ds);

// The cut to make, from the analyser's measurement of the loop as built.
int Ajuster(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, const QString& cable,
            double velocite, QChar ds);

// The matching options of the analysed loop, the feeder and the other bands, printed.
int Adapter(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, const QString& cable,
            double velocite, QChar ds);

// The field sheet of the design, as the analysis window writes it, with the measurement's cut when
// one is given.
int Fiche(const QCommandLineParser& p, const Noyau::TEtatCalcul& calcul,
          const Nec::TModeleBoucle& modele, const QString& cable, QChar ds);

// The loops the site allows, searched, analysed and ranked.
int Concevoir(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, QChar ds);

}  // namespace Commande
