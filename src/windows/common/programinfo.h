#pragma once
// The program's fixed texts: its title and its web addresses, the one place
// that holds them; the links window sets its links from here. All the
// addresses lie under the example domains: they name no real person, company
// or account.
#include <QString>

// The application title: the caption of the message boxes and the program's
// name to the desktop.
inline const QString ProgramTitle = QStringLiteral("Quellor Velsa");

// The program's own web page: the links window's update link, and the
// address printed at the foot of the report.
inline const QString ProgramWebAddress = QStringLiteral("https://quellor.example.com/velsa/");

// The heading over the maker's links.
inline const QString PublisherHeading = QStringLiteral("Quellor Softworks");

// The maker's software page.
inline const QString SoftwarePageCaption = QStringLiteral("Quellor Softworks Programs");
inline const QString SoftwarePageWebAddress = QStringLiteral("https://quellor.example.com/software/");

// The pages of three of the maker's other products.
inline const QString OtherProduct1Caption = QStringLiteral("Ostrel Star Charts");
inline const QString OtherProduct1WebAddress = QStringLiteral("https://ostrel.example.org/");
inline const QString OtherProduct2Caption = QStringLiteral("Brannock Rune Caster");
inline const QString OtherProduct2WebAddress = QStringLiteral("https://quellor.example.com/brannock/");
inline const QString OtherProduct3Caption = QStringLiteral("Tessery Moon Calendar");
inline const QString OtherProduct3WebAddress = QStringLiteral("https://tessery.example.net/");

// The payment service that takes donations: its secure site, the account
// that receives them and the maker's item number for a donation.
inline const QString DonationSite = QStringLiteral("https://payments.example.net");
inline const QString DonationAccount = QStringLiteral("donations@quellor.example.com");
inline const QString DonationItemId = QStringLiteral("QV21");

// The donation page: the pairs follow the path directly, with no "?" between
// them, and the account's at sign is written "%40".
inline QString DonationWebAddress() {
  QString account = DonationAccount;
  account.replace(QLatin1Char('@'), QStringLiteral("%40"));
  return DonationSite + QStringLiteral("/xclick/") + QStringLiteral("business=") + account +
         QStringLiteral("&item_name=Software+Donation") + QStringLiteral("&item_number=") + DonationItemId +
         QStringLiteral("&no_shipping=1&cn=Optional+Note&tax=0&currency_code=USD");
}
