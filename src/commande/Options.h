#pragma once

#include <optional>
#include <span>

#include <QChar>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The options of the command line, from one table: the parser and --aide read it.
namespace Commande {

struct TOption {
  QStringList noms;
  QString valeur;  // empty for a switch
  QString aide;
  bool repetable = false;  // each value counts: no warning that only the last is taken
};

std::span<const TOption> Options();

// What --aide prints.
QString TexteAide();

// An option's value as a number, under either separator.
std::optional<double> Nombre(const QCommandLineParser& p, const QString& option, QChar ds);

}  // namespace Commande
