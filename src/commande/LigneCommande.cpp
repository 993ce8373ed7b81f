#include "commande/LigneCommande.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "Version.h"
#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"
#include "calc/Presets.h"
#include "calc/Validation.h"
#include "nec/AnalyseNec.h"
#include "nec/TexteAnalyse.h"
#include "report/RapportTexte.h"

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr int SORTIE_REFUS = 2;
constexpr int SORTIE_SOLVEUR = 3;

struct TOption {
  QStringList noms;
  QString valeur;  // empty for a switch
  QString aide;
};

const TOption OPTIONS[] = {
    {{u"rapport"_s}, {}, u"Affiche le rapport texte de 54 lignes, celui que copie Copier."_s},
    {{u"nec"_s}, {}, u"Analyse la boucle avec le solveur NEC-2 (nec2c) et affiche le résultat."_s},
    {{u"json"_s}, {}, u"Avec --nec : le résultat en un objet JSON."_s},
    {{u"deck"_s},
     {},
     u"Affiche le fichier d'entrée NEC-2 de l'analyse, pour tout programme NEC-2."_s},
    {{u"frequence"_s}, u"MHz"_s, u"Fréquence de travail, de 0.1 à 5000 (14.175 par défaut)."_s},
    {{u"velocite"_s}, u"Vf"_s, u"Coefficient de vélocité du câble, de 0.01 à 1 (0.66)."_s},
    {{u"cable"_s}, u"N"_s, u"Câble N de la liste (0 à 5), avec sa vélocité (0 : RG-11)."_s},
    {{u"polarisation"_s},
     u"horizontale|verticale"_s,
     u"Alimentation au milieu de la base, ou d'un côté."_s},
    {{u"diametre"_s}, u"mm"_s, u"Diamètre du conducteur (2.0)."_s},
    {{u"sol"_s},
     u"libre|parfait|moyen|pauvre|riche|mer"_s,
     u"Sol sous la boucle (libre : espace libre)."_s},
    {{u"hauteur"_s}, u"m"_s, u"Hauteur de la base au-dessus du sol (10)."_s},
    {{u"conducteur"_s}, u"cuivre|aluminium"_s, u"Métal du fil (cuivre)."_s},
    {{u"isolant"_s}, u"nu|pvc|pe|ptfe"_s, u"Gaine du fil (nu : fil nu)."_s},
    {{u"diametre-isolant"_s}, u"mm"_s, u"Diamètre sur l'isolant (celui du conducteur + 1.0 mm)."_s},
    {{u"permittivite"_s},
     u"εr"_s,
     u"Permittivité de l'isolant, de 1.0 à 10 (celle de l'isolant)."_s},
    {{u"aide"_s, u"help"_s, u"h"_s}, {}, u"Affiche cette aide."_s},
    {{u"version"_s}, {}, u"Affiche la version."_s},
};

void Ecrire(std::FILE* flux, const QByteArray& octets) {
  std::fwrite(octets.constData(), 1, size_t(octets.size()), flux);
  std::fflush(flux);
}

// Messages keep their lines; standard error takes line feeds only.
int Refuser(const QString& message, int statut = SORTIE_REFUS) {
  QString texte = message;
  texte.replace(u"\r\n"_s, u"\n"_s);
  Ecrire(stderr, (texte + u'\n').toUtf8());
  return statut;
}

QString TexteAide() {
  QString aide =
      u"Utilisation : Orvane [--rapport | --nec [--json] | --deck] [options]\n"
      u"Sans argument, Orvane ouvre sa fenêtre.\n\nOptions :\n"_s;
  for (const TOption& option : OPTIONS) {
    QStringList noms;
    for (const QString& nom : option.noms) {
      noms << (nom.size() == 1 ? u"-"_s : u"--"_s) + nom;
    }
    QString gauche = noms.join(u", "_s);
    if (!option.valeur.isEmpty()) {
      gauche += u" <"_s + option.valeur + u'>';
    }
    aide += u"  "_s + gauche.leftJustified(48) + u' ' + option.aide + u'\n';
  }
  return aide;
}

struct TDemande {
  Noyau::TTextesEntrees textes;
  int cable = 0;
  int polarisation = 0;
  Nec::TSol sol = Nec::TSol::Libre;
  double hauteur = Nec::HAUTEUR_PAR_DEFAUT;
  Nec::TFil fil;
};

// The item of `liste` that the option names, or absent.
template <class D, size_t N>
const D* Trouver(const std::array<D, N>& liste, const QString& option) {
  const auto it =
      std::find_if(liste.begin(), liste.end(), [&](const D& d) { return d.option == option; });
  return it == liste.end() ? nullptr : &*it;
}

// The choices of the arguments, or the sentence that refuses them.
std::variant<TDemande, QString> LireDemande(const QCommandLineParser& p, QChar ds) {
  TDemande d;
  d.textes = {Noyau::FREQUENCE_INITIALE.toString(), Noyau::VELOCITE_INITIALE.toString(),
              Noyau::CONDUCTEUR_INITIAL.toString()};
  if (p.isSet(u"cable"_s)) {
    bool ok = false;
    d.cable = p.value(u"cable"_s).toInt(&ok);
    if (!ok || d.cable < 0 || d.cable >= int(Noyau::CableNoms.size())) {
      return u"Le câble doit être un numéro de 0 à %1."_s.arg(Noyau::CableNoms.size() - 1);
    }
    if (const auto texte = Noyau::TexteCableChoisi(d.cable, ds)) {
      d.textes.velocite = *texte;
    }
  }
  if (p.isSet(u"frequence"_s)) {
    d.textes.frequence = p.value(u"frequence"_s);
  }
  if (p.isSet(u"velocite"_s)) {
    d.textes.velocite = p.value(u"velocite"_s);
  }
  if (p.isSet(u"diametre"_s)) {
    d.textes.conducteur = p.value(u"diametre"_s);
  }
  if (p.isSet(u"polarisation"_s)) {
    const QString valeur = p.value(u"polarisation"_s);
    if (valeur != u"horizontale"_s && valeur != u"verticale"_s) {
      return u"La polarisation est « horizontale » ou « verticale »."_s;
    }
    d.polarisation = valeur == u"horizontale"_s ? 0 : 1;
  }
  if (p.isSet(u"sol"_s)) {
    const QString valeur = p.value(u"sol"_s);
    const auto* sol = Trouver(Nec::SOLS, valeur);
    if (!sol) {
      return u"Le sol est libre, parfait, moyen, pauvre, riche ou mer."_s;
    }
    d.sol = sol->sol;
  }
  if (p.isSet(u"hauteur"_s)) {
    const auto hauteur =
        Noyau::ConvertirNombre(Noyau::NormaliserSeparateurs(p.value(u"hauteur"_s), ds), ds);
    const auto refus = hauteur ? Nec::RefusHauteur(*hauteur) : Nec::RefusHauteur(-1);
    if (refus) {
      return *refus;
    }
    d.hauteur = *hauteur;
  }
  if (p.isSet(u"conducteur"_s)) {
    const auto* conducteur = Trouver(Nec::CONDUCTEURS, p.value(u"conducteur"_s));
    if (!conducteur) {
      return u"Le conducteur est cuivre ou aluminium."_s;
    }
    d.fil.conducteur = conducteur->conducteur;
  }
  if (p.isSet(u"isolant"_s)) {
    const auto* isolant = Trouver(Nec::ISOLANTS, p.value(u"isolant"_s));
    if (!isolant) {
      return u"L'isolant est nu, pvc, pe ou ptfe."_s;
    }
    d.fil.isolant = isolant->isolant;
  }
  // Out-of-range values are the model's to refuse, with the sentence the window shows.
  const auto nombre = [&](const QString& option) -> std::variant<double, QString> {
    const auto lu = Noyau::ConvertirNombre(Noyau::NormaliserSeparateurs(p.value(option), ds), ds);
    if (!lu) {
      return u"--%1 attend un nombre."_s.arg(option);
    }
    return *lu;
  };
  for (const auto& [option, champ] :
       {std::pair{u"diametre-isolant"_s, &Nec::TFil::diametreIsolantMm},
        std::pair{u"permittivite"_s, &Nec::TFil::permittivite}}) {
    if (p.isSet(option)) {
      const auto lu = nombre(option);
      if (const auto* refus = std::get_if<QString>(&lu)) {
        return *refus;
      }
      d.fil.*champ = std::get<double>(lu);
    }
  }
  return d;
}

// One French line on standard error for each input that was replaced or has no effect: the run
// goes on, as the window's would.
QStringList Avertissements(const QCommandLineParser& p, const Nec::TModeleBoucle& modele,
                           double diametreLu, QChar ds) {
  const bool rapport = p.isSet(u"rapport"_s);
  const bool deck = p.isSet(u"deck"_s);
  const QString action = rapport ? u"--rapport"_s : deck ? u"--deck"_s : u"--nec"_s;
  QStringList lignes;
  const auto sansEffet = [&](const QString& option, const QString& raison) {
    if (p.isSet(option)) {
      lignes << u"Attention : --%1 est sans effet %2."_s.arg(option, raison);
    }
  };
  if (p.isSet(u"diametre"_s)) {
    const QString texte = p.value(u"diametre"_s);
    const auto lu = Noyau::ConvertirNombre(Noyau::NormaliserSeparateurs(texte, ds), ds);
    if (!lu || *lu != diametreLu) {
      lignes << u"Attention : diamètre « %1 » remplacé par %2 mm."_s.arg(
          texte, Noyau::FormaterFixe(diametreLu, 1, ds));
    }
  }
  if (rapport) {
    for (const QString option : {u"sol"_s, u"hauteur"_s, u"conducteur"_s, u"isolant"_s,
                                 u"diametre-isolant"_s, u"permittivite"_s}) {
      sansEffet(option, u"avec --rapport"_s);
    }
  } else {
    sansEffet(u"velocite"_s, u"avec "_s + action);
    sansEffet(u"cable"_s, u"avec "_s + action);
    if (modele.sol == Nec::TSol::Libre) {
      sansEffet(u"hauteur"_s, u"en espace libre (--sol)"_s);
    }
    if (!Nec::EstIsole(modele.fil)) {
      sansEffet(u"diametre-isolant"_s, u"sur un fil nu (--isolant)"_s);
      sansEffet(u"permittivite"_s, u"sur un fil nu (--isolant)"_s);
    }
  }
  if (rapport || deck) {
    sansEffet(u"json"_s, u"avec "_s + action);
  }
  return lignes;
}

// Waits for the analysis in the event loop and prints it.
int Analyser(const Nec::TModeleBoucle& modele, bool json, QChar ds) {
  Nec::TLanceurNec2c lanceur;
  Nec::TAnalyseNec analyse(lanceur);
  int statut = 0;
  QObject::connect(&analyse, &Nec::TAnalyseNec::Terminee, [&](const Nec::TResultatAnalyse& r) {
    Ecrire(stdout, json ? Nec::JsonAnalyse(r) : Nec::TexteAnalyse(r, ds).toUtf8());
    QCoreApplication::exit(0);
  });
  QObject::connect(&analyse, &Nec::TAnalyseNec::Echouee, [&](const Nec::TErreurNec& erreur) {
    statut = Refuser(erreur.message,
                     erreur.type == Nec::TErreurNec::HorsLimites ? SORTIE_REFUS : SORTIE_SOLVEUR);
    QCoreApplication::exit(statut);
  });
  analyse.Lancer(modele);
  QCoreApplication::exec();
  return statut;
}

}  // namespace

int ExecuterLigneCommande(const QStringList& arguments) {
#ifdef Q_OS_WIN
  // The report's CR LF go out as they are.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  QCommandLineParser p;
  for (const TOption& option : OPTIONS) {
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
    return Refuser(u"Argument inattendu : "_s + p.positionalArguments().join(u' ') +
                   u"\nOrvane --aide liste les options."_s);
  }
  const bool rapport = p.isSet(u"rapport"_s);
  const bool nec = p.isSet(u"nec"_s) || p.isSet(u"deck"_s);
  if (rapport == nec) {
    return Refuser(u"Choisissez --rapport, --nec ou --deck.\nOrvane --aide liste les options."_s);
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
  const Nec::TModeleBoucle modele{etat.FFrequence,
                                  etat.FPerimetre,
                                  etat.FDiametreFil,
                                  Nec::PolarisationDIndex(d.polarisation),
                                  d.sol,
                                  d.hauteur,
                                  d.fil};
  for (const QString& ligne : Avertissements(p, modele, lues.diametre, ds)) {
    Ecrire(stderr, (ligne + u'\n').toUtf8());
  }

  if (rapport) {
    Ecrire(stdout,
           Noyau::GenererRapportTexte(etat, Noyau::CableNoms[d.cable].toString(),
                                      Noyau::PolarisationNoms[d.polarisation].toString(), ds)
               .toUtf8());
    return 0;
  }
  if (p.isSet(u"deck"_s)) {
    const Nec::TSegmentation segmentation = Nec::Segmenter(modele);
    if (const auto* refus = std::get_if<Nec::TRefusModele>(&segmentation)) {
      return Refuser(refus->message);
    }
    Ecrire(stdout, Nec::EcrireDeck(modele, std::get<int>(segmentation), Nec::CalculsAnalyse(modele))
                       .toLatin1());
    return 0;
  }
  return Analyser(modele, p.isSet(u"json"_s), ds);
}
