#include "commande/LigneCommande.h"

#include <QCommandLineParser>

#include "Version.h"
#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"
#include "calc/Presets.h"
#include "calc/Validation.h"
#include "commande/Commandes.h"
#include "commande/Entrees.h"
#include "commande/Options.h"
#include "commande/Sorties.h"

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using namespace Qt::StringLiterals;
using namespace Commande;

// Reads the arguments once, then hands over to the command asked for.
int ExecuterLigneCommande(const QStringList& arguments) {
#ifdef Q_OS_WIN
  // The report's CR LF go out as they are.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  QCommandLineParser p;
  for (const TOption& option : Options()) {
    p.addOption(option.valeur.isEmpty()
                    ? QCommandLineOption(option.noms, option.aide)
                    : QCommandLineOption(option.noms, option.aide, option.valeur));
  }
  if (!p.parse(arguments)) {
    const QStringList inconnues = p.unknownOptionNames();
    return Refuser((inconnues.isEmpty() ? u"Argument invalide : "_s + p.errorText()
                                        : u"Option inconnue : "_s + inconnues.join(u", "_s)) +
                   u"\nOrvane --aide liste les options."_s);
  }
  if (p.isSet(u"aide"_s)) {
    Ecrire(stdout, TexteAide().toUtf8());
    return 0;
  }
  if (p.isSet(u"version"_s)) {
    Ecrire(stdout, (u"Orvane "_s + QLatin1String(VERSION_ORVANE) + u'\n').toUtf8());
    return 0;
  }
  if (!p.positionalArguments().isEmpty()) {
    return Refuser(u"Argument inattendu : « "_s + p.positionalArguments().join(u' ') +
                   u" »\nOrvane --aide liste les options."_s);
  }
  const bool rapport = p.isSet(u"rapport"_s);
  const bool nec = p.isSet(u"nec"_s) || p.isSet(u"deck"_s);
  const bool ajuster = p.isSet(u"ajuster"_s);
  const bool adaptation = p.isSet(u"adaptation"_s);
  const bool conception = p.isSet(u"conception"_s);
  const bool fiche = p.isSet(u"fiche"_s);
  if (int(rapport) + int(nec) + int(ajuster) + int(adaptation) + int(conception) + int(fiche) !=
      1) {
    return Refuser(
        u"Choisissez --rapport, --nec, --deck, --ajuster, --adaptation, --conception ou --fiche."
        u"\nOrvane --aide liste les options."_s);
  }

  const QChar ds = Noyau::SeparateurDecimalSysteme();
  const auto demande = LireDemande(p, ds);
  if (const auto* refus = std::get_if<QString>(&demande)) {
    return Refuser(*refus);
  }
  const TDemande& d = std::get<TDemande>(demande);
  const Noyau::TVerdict verdict = Noyau::ValiderEntrees(d.textes, ds);
  if (const auto* refus = std::get_if<Noyau::TRefus>(&verdict)) {
    return Refuser(refus->texte);
  }
  const auto& lues = std::get<Noyau::TEntreesLues>(verdict);
  const Noyau::TEtatCalcul etat =
      Noyau::EtatCalcule(lues.frequence, lues.velocite, lues.diametre, d.polarisation);
  const auto reflecteur = LireReflecteur(p, etat.FFrequence, etat.FPerimetre, ds);
  if (const auto* refus = std::get_if<QString>(&reflecteur)) {
    return Refuser(*refus);
  }
  const Nec::TModeleBoucle modele{etat.FFrequence,
                                  etat.FPerimetre,
                                  etat.FDiametreFil,
                                  Nec::PolarisationDIndex(d.polarisation),
                                  d.sol,
                                  d.hauteur,
                                  d.fil,
                                  d.forme,
                                  std::get<std::optional<Nec::TReflecteur>>(reflecteur)};
  for (const QString& ligne : Avertissements(p, modele, lues.diametre, ds)) {
    Ecrire(stderr, (ligne + u'\n').toUtf8());
  }

  if (rapport) {
    return Rapport(etat, d, ds);
  }
  if (const auto refus = Nec::RefusReflecteur(modele)) {
    return Refuser(*refus);
  }
  if (conception) {
    return Concevoir(p, modele, ds);
  }
  const Nec::TModeleBoucle analyse = Nec::ModeleAnalyse(modele);
  if (p.isSet(u"deck"_s)) {
    return Deck(analyse);
  }
  const QString cable = Noyau::CableNoms[d.cable].toString();
  if (ajuster) {
    return Ajuster(p, analyse, cable, lues.velocite, ds);
  }
  if (adaptation) {
    return Adapter(p, analyse, cable, lues.velocite, ds);
  }
  if (fiche) {
    return Fiche(p, etat, analyse, cable, ds);
  }
  return Analyser(analyse, p.isSet(u"json"_s), ds);
}
