#pragma once

#include <optional>
#include <variant>

#include <QChar>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include "calc/Validation.h"
#include "etude/Adaptations.h"
#include "forme/Triangle.h"
#include "nec/ModeleNec.h"

// The inputs every command reads the same way.
namespace Commande {

struct TDemande {
  Noyau::TTextesEntrees textes;
  int cable = 0;
  int polarisation = 0;
  Nec::TSol sol = Nec::TSol::Libre;
  double hauteur = Nec::HAUTEUR_PAR_DEFAUT;
  Nec::TFil fil;
  Forme::TForme forme;
};

// The choices of the arguments, or the sentence that refuses them.
std::variant<TDemande, QString> LireDemande(const QCommandLineParser& p, QChar ds);

// A beam's second loop from --elements 2 and its options, the closed reflector by default 3 %
// longer than the formulas' loop and 0.15 λ behind; nothing for one loop; or the sentence that
// refuses them. The model says whether they can be analysed.
std::variant<std::optional<Nec::TReflecteur>, QString> LireReflecteur(const QCommandLineParser& p,
                                                                      double frequenceMHz,
                                                                      double perimetreFormulesM,
                                                                      QChar ds);

// One French line on standard error for each input that was replaced or has no effect: the run
// goes on, as the window's would.
QStringList Avertissements(const QCommandLineParser& p, const Nec::TModeleBoucle& modele,
                           double diametreLu, QChar ds);

// The builder's match, feeder and band, or the sentence that refuses them: a line not in the
// catalogue is named with the list, a band that does not hold F says so.
std::variant<Etude::TChoixAdaptation, QString> LireChoixAdaptation(const QCommandLineParser& p,
                                                                   double frequenceMHz, QChar ds);

// A match picked with --choix that this loop does not have, a code mistyped or a series section
// that cannot match it: every figure would describe another match. The sentence lists the codes.
// A measurement read through the match and the feeder: an SWR minimum, typed or from a sweep, or
// a sweep taken in the shack; not a resonance at the feed point.
bool MesureAtraversLAdaptation(const QCommandLineParser& p);

std::optional<QString> RefusChoix(const Etude::TAdaptationAnalyse& a, const QString& code);

}  // namespace Commande
