#include "commande/Options.h"

#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

namespace Commande {

namespace {

const TOption OPTIONS[] = {
    {{u"rapport"_s}, {}, u"Affiche le rapport texte de 54 lignes, celui que copie Copier."_s},
    {{u"nec"_s}, {}, u"Analyse la boucle avec le solveur NEC-2 (nec2c) et affiche le résultat."_s},
    {{u"json"_s},
     {},
     u"Avec --nec, --adaptation, --ajuster ou --conception : le résultat en un objet JSON."_s},
    {{u"deck"_s},
     {},
     u"Affiche le fichier d'entrée NEC-2 de l'analyse, pour tout programme NEC-2."_s},
    {{u"ajuster"_s},
     {},
     u"Conseille la coupe d'après une mesure de l'analyseur sur la boucle construite."_s},
    {{u"perimetre-construit"_s},
     u"m"_s,
     u"Avec --ajuster ou --fiche : le périmètre de la boucle mesurée."_s},
    {{u"fiche"_s},
     u"fichier"_s,
     u"Écrit la fiche de terrain PDF de la boucle à couper et de son adaptation ; avec une mesure, "
     u"sa coupe."_s},
    {{u"resonance-mesuree"_s},
     u"MHz"_s,
     u"Avec --ajuster ou --fiche : où X = 0, mesuré au point d'alimentation."_s},
    {{u"swr-min-mesure"_s},
     u"MHz"_s,
     u"Avec --ajuster ou --fiche : où le SWR est minimal, mesuré à travers l'adaptation choisie "
     u"et la descente."_s},
    {{u"mesure"_s},
     u"fichier"_s,
     u"Avec --ajuster ou --fiche : un relevé .s1p ou CSV de l'analyseur."_s},
    {{u"au-point-alimentation"_s},
     {},
     u"Avec --mesure : le relevé a été pris au point d'alimentation (sa résonance sert)."_s},
    {{u"au-poste"_s},
     {},
     u"Avec --mesure : le relevé a été pris au poste, à travers l'adaptation et le câble."_s},
    {{u"adaptation"_s},
     {},
     u"Les adaptations possibles, la descente et les autres bandes, d'après NEC-2."_s},
    {{u"ligne-adaptation"_s},
     u"ligne"_s,
     u"Une ligne du catalogue pour les sections (répétable ; sinon la meilleure de chaque Z0)."_s,
     true},
    {{u"choix"_s},
     u"code"_s,
     u"L'adaptation choisie, par son code (quart:RG-11, serie:RG-62…) ; avec une mesure prise à "
     u"travers elle, celle qu'elle a traversée."_s},
    {{u"descente"_s}, u"ligne"_s, u"Le câble de la descente au poste, nommé comme au catalogue."_s},
    {{u"longueur-descente"_s}, u"m"_s, u"La longueur de la descente (20)."_s},
    {{u"ligne-personnelle"_s},
     u"Z0:Vf:dB"_s,
     u"Une ligne à soi, « personnelle » : Z0 en Ω, vélocité, pertes à F en dB/100 m."_s},
    {{u"bande"_s},
     u"bas-haut"_s,
     u"La bande travaillée en MHz, F dedans (7.000-7.100) ; sinon la bande amateur de F."_s},
    {{u"coupleur"_s},
     {},
     u"Un coupleur au poste : la bande demande un SWR de 10 au plus, sinon 2."_s},
    {{u"conception"_s},
     {},
     u"Cherche les boucles que le site permet, classées, chacune analysée par NEC-2."_s},
    {{u"hauteur-max"_s},
     u"m"_s,
     u"Avec --conception : le point le plus haut que les supports permettent (le mât)."_s},
    {{u"hauteur-min"_s}, u"m"_s, u"Avec --conception : le point le plus bas permis (2.5)."_s},
    {{u"largeur-max"_s},
     u"m"_s,
     u"Avec --conception : l'écart le plus grand entre les deux supports (sans limite)."_s},
    {{u"objectif"_s},
     u"dx|proche"_s,
     u"Avec --conception : le gain à une élévation (dx) ou au zénith (proche) ; dx."_s},
    {{u"elevation"_s},
     u"degrés"_s,
     u"Avec --conception --objectif dx : l'élévation visée, de 5 à 45 (15) ; avec --elements 2, "
     u"celle où le faisceau est jugé (son angle de départ)."_s},
    {{u"profondeur-max"_s},
     u"m"_s,
     u"Avec --conception --elements 2 : l'écart le plus grand que le site permet entre les deux "
     u"boucles."_s},
    {{u"avant-arriere-min"_s},
     u"dB"_s,
     u"Avec --conception --elements 2 : le rapport avant/arrière demandé à F (15)."_s},
    {{u"elements"_s},
     u"1|2"_s,
     u"Deux boucles : l'alimentée et, derrière elle, un réflecteur (1)."_s},
    {{u"espacement"_s},
     u"m"_s,
     u"Avec --elements 2 : l'écart entre les deux boucles (0,15 longueur d'onde)."_s},
    {{u"perimetre-reflecteur"_s},
     u"m"_s,
     u"Avec --elements 2 : le périmètre du réflecteur fermé (3 % de plus que la boucle des "
     u"formules)."_s},
    {{u"commutable"_s},
     {},
     u"Avec --elements 2 : deux boucles égales, un relais met la descente ou le stub à chacune."_s},
    {{u"stub"_s},
     u"ligne:court|ouvert:m"_s,
     u"Avec --commutable : la ligne du stub, son extrémité et sa longueur (RG-58:court:1.2)."_s},
    {{u"frequence"_s}, u"MHz"_s, u"Fréquence de travail, de 0.1 à 5000 (14.175 par défaut)."_s},
    {{u"velocite"_s}, u"Vf"_s, u"Coefficient de vélocité du câble, de 0.01 à 1 (0.66)."_s},
    {{u"cable"_s},
     u"N"_s,
     u"Câble N de la liste, avec sa vélocité : 0 RG-11, 1 RG-59, 2 RG-6, 3 RG-179, 4 RG-6 Quad, "
     u"5 personnalisé (0)."_s},
    {{u"polarisation"_s},
     u"horizontale|verticale"_s,
     u"Alimentation au milieu de la base, ou d'un côté."_s},
    {{u"diametre"_s}, u"mm"_s, u"Diamètre du conducteur (2.0)."_s},
    {{u"sol"_s},
     u"libre|parfait|moyen|pauvre|riche|mer"_s,
     u"Sol sous la boucle (libre : espace libre) ; avec --conception, jamais libre (moyen)."_s},
    {{u"hauteur"_s}, u"m"_s, u"Hauteur du point le plus bas au-dessus du sol (10)."_s},
    {{u"sommet"_s}, u"haut|bas"_s, u"Sommet en haut (côté horizontal en bas) ou en bas (haut)."_s},
    {{u"angle-sommet"_s}, u"degrés"_s, u"Angle au sommet, de 20 à 160 (60 : équilatéral)."_s},
    {{u"hauteur-haute"_s},
     u"m"_s,
     u"Hauteur du point le plus haut (le mât) : la forme suit des deux hauteurs."_s},
    {{u"alimentation"_s},
     u"base|cote|coin|sommet|quart"_s,
     u"Point d'alimentation (sinon selon la polarisation) ; avec --conception, ceux permis "
     u"(répétable ; sinon tous)."_s,
     true},
    {{u"conducteur"_s}, u"cuivre|aluminium"_s, u"Métal du fil (cuivre)."_s},
    {{u"isolant"_s}, u"nu|pvc|pe|ptfe"_s, u"Gaine du fil (nu : fil nu)."_s},
    {{u"diametre-isolant"_s}, u"mm"_s, u"Diamètre sur l'isolant (celui du conducteur + 1.0 mm)."_s},
    {{u"permittivite"_s},
     u"εr"_s,
     u"Permittivité de l'isolant, de 1.0 à 10 (celle de l'isolant)."_s},
    {{u"aide"_s, u"help"_s, u"h"_s}, {}, u"Affiche cette aide."_s},
    {{u"version"_s}, {}, u"Affiche la version."_s},
};

}  // namespace

std::span<const TOption> Options() {
  return OPTIONS;
}

std::optional<double> Nombre(const QCommandLineParser& p, const QString& option, QChar ds) {
  return Noyau::ConvertirNombre(Noyau::NormaliserSeparateurs(p.value(option), ds), ds);
}

QString TexteAide() {
  QString aide =
      u"Utilisation : Orvane [--rapport | --nec [--json] | --deck | --ajuster [--json] | "
      u"--adaptation [--json] | --conception [--json] | --fiche <fichier>] [options]\n"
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

}  // namespace Commande
