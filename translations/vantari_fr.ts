<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number of this build.</extracomment>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <extracomment>GPL-3.0-or-later is the licence&apos;s identifier: it stays as it is.</extracomment>
        <translation>Logiciel libre sous licence publique générale GNU, version 3 ou ultérieure (GPL-3.0-or-later).</translation>
    </message>
    <message>
        <source>Reads a card UID from a PC/SC NFC reader (e.g. ACR1252U), converts it to a number, and types it into the focused app — for assigning cards to employees and unlocking the Odoo register.

Reader: %1</source>
        <extracomment>ACR1252U is a reader&apos;s model; Odoo a product&apos;s name. %1 is the reader&apos;s state, as the menu&apos;s first row shows it.</extracomment>
        <translation>Lit l&apos;UID d&apos;une carte sur un lecteur de cartes NFC PC/SC (p. ex. ACR1252U), le convertit en numéro et le saisit dans l&apos;application active — pour attribuer des cartes aux employés et déverrouiller la caisse Odoo.

Lecteur&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>AffixDialog</name>
    <message>
        <source>Text before and after the number</source>
        <extracomment>Title of the window that edits the fixed texts typed around each card&apos;s number.</extracomment>
        <translation>Texte avant et après le numéro</translation>
    </message>
    <message>
        <source>Before the number:</source>
        <translation>Avant le numéro&#xa0;:</translation>
    </message>
    <message>
        <source>After the number:</source>
        <translation>Après le numéro&#xa0;:</translation>
    </message>
    <message>
        <source>The last card would be typed as:</source>
        <extracomment>Followed by exactly what would be typed for the last card read, prefix and suffix included.</extracomment>
        <translation>La dernière carte serait saisie ainsi&#xa0;:</translation>
    </message>
    <message>
        <source>(no card read yet)</source>
        <extracomment>In place of the preview while no card has been read.</extracomment>
        <translation>(aucune carte lue pour l&apos;instant)</translation>
    </message>
    <message>
        <source>The text before the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>Le texte avant le numéro est refusé&#xa0;: %1</translation>
    </message>
    <message>
        <source>The text after the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>Le texte après le numéro est refusé&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>Alert</name>
    <message>
        <source>This card cannot be an Odoo badge</source>
        <translation>Cette carte ne peut pas servir de badge Odoo</translation>
    </message>
    <message>
        <source>Open Help</source>
        <extracomment>A button of the alert on why Vantari cannot type.</extracomment>
        <translation>Ouvrir l&apos;aide</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>A button of the alert on why Vantari cannot type: it closes the alert.</extracomment>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>The help page could not be opened</source>
        <translation>La page d&apos;aide n&apos;a pas pu être ouverte</translation>
    </message>
    <message>
        <source>No program to show it was found. Open this address in a web browser:

%1</source>
        <extracomment>%1 is the address of the help page.</extracomment>
        <translation>Aucun programme pour l&apos;afficher n&apos;a été trouvé. Ouvrez cette adresse dans un navigateur web&#xa0;:

%1</translation>
    </message>
    <message>
        <source>The help page is not installed. Reinstall Vantari to get it back.</source>
        <translation>La page d&apos;aide n&apos;est pas installée. Réinstallez Vantari pour la retrouver.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>Vantari: not typing scans: cannot take the one-instance lock: %1</source>
        <extracomment>On the terminal when Vantari starts without its lock; %1 is the reason from the system.</extracomment>
        <translation>Vantari&#xa0;: les lectures ne sont pas saisies&#xa0;: impossible de prendre le verrou d&apos;instance unique&#xa0;: %1</translation>
    </message>
    <message>
        <source>Vantari is already running.</source>
        <extracomment>On the terminal of a second start, which then ends.</extracomment>
        <translation>Vantari est déjà en cours d&apos;exécution.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Vantari cannot write its settings file. Your changes apply until Vantari quits; the next change that can be written saves them all.</source>
        <translation>Vantari ne peut pas écrire son fichier de paramètres. Vos modifications s&apos;appliquent jusqu&apos;à ce que Vantari quitte&#xa0;; la prochaine modification qui peut être écrite les enregistre toutes.</translation>
    </message>
    <message>
        <source>Set by your administrator in %1</source>
        <extracomment>Tool tip of a menu row the administrator locked; %1 is the path of the administrator&apos;s file.</extracomment>
        <translation>Défini par votre administrateur dans %1</translation>
    </message>
    <message>
        <source>Last scan: %1</source>
        <extracomment>%1 is the number typed for the last card, exactly as typed.</extracomment>
        <translation>Dernière lecture&#xa0;: %1</translation>
    </message>
    <message>
        <source>UID: %1</source>
        <extracomment>%1 is the last card&apos;s UID in hexadecimal.</extracomment>
        <translation>UID&#xa0;: %1</translation>
    </message>
    <message>
        <source>Type number on scan</source>
        <translation>Saisir le numéro à chaque lecture</translation>
    </message>
    <message>
        <source>Beep on scan</source>
        <translation>Bip à chaque lecture</translation>
    </message>
    <message>
        <source>UID number format</source>
        <translation>Format du numéro UID</translation>
    </message>
    <message>
        <source>Normal byte order</source>
        <translation>Ordre des octets normal</translation>
    </message>
    <message>
        <source>Reversed byte order</source>
        <translation>Ordre des octets inversé</translation>
    </message>
    <message>
        <source>Zero-pad to width</source>
        <extracomment>Heading of the rows that fill the number with leading zeros to a width.</extracomment>
        <translation>Compléter par des zéros jusqu&apos;à</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>zero fill</comment>
        <extracomment>The row that fills the number with no zeros.</extracomment>
        <translation>Désactivé</translation>
    </message>
    <message numerus="yes">
        <source>%n digits</source>
        <extracomment>A width of the zero fill.</extracomment>
        <translation>
            <numerusform>%n chiffre</numerusform>
            <numerusform>%n chiffres</numerusform>
        </translation>
    </message>
    <message>
        <source>After typing the number</source>
        <translation>Après la saisie du numéro</translation>
    </message>
    <message>
        <source>Press Enter</source>
        <extracomment>The key pressed after the number; Enter as printed on the keyboard.</extracomment>
        <translation>Appuyer sur Entrée</translation>
    </message>
    <message>
        <source>Press Tab</source>
        <extracomment>The key pressed after the number; Tab as printed on the keyboard.</extracomment>
        <translation>Appuyer sur Tab</translation>
    </message>
    <message>
        <source>Nothing</source>
        <comment>pressed after the number</comment>
        <extracomment>No key is pressed after the number.</extracomment>
        <translation>Rien</translation>
    </message>
    <message>
        <source>Number format</source>
        <translation>Format du numéro</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>A row of the number format submenu: %1 is the format&apos;s name, %2 the last card as it would be typed in it (or why it cannot be).</extracomment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Between facility and card</source>
        <translation>Entre site et carte</translation>
    </message>
    <message>
        <source>Comma (,)</source>
        <translation>Virgule (,)</translation>
    </message>
    <message>
        <source>Colon (:)</source>
        <translation>Deux-points (:)</translation>
    </message>
    <message>
        <source>No separator</source>
        <extracomment>Nothing between the facility code and the card number.</extracomment>
        <translation>Aucun séparateur</translation>
    </message>
    <message>
        <source>Hexadecimal letters</source>
        <translation>Lettres hexadécimales</translation>
    </message>
    <message>
        <source>Upper case (DEADBEEF)</source>
        <extracomment>DEADBEEF is an example of what is typed: it stays as it is.</extracomment>
        <translation>Majuscules (DEADBEEF)</translation>
    </message>
    <message>
        <source>Lower case (deadbeef)</source>
        <extracomment>deadbeef is an example of what is typed: it stays as it is.</extracomment>
        <translation>Minuscules (deadbeef)</translation>
    </message>
    <message>
        <source>Between hexadecimal bytes</source>
        <translation>Entre les octets hexadécimaux</translation>
    </message>
    <message>
        <source>Dash (-)</source>
        <translation>Tiret (-)</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>separator</comment>
        <extracomment>A space typed between the bytes.</extracomment>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Skip cards with a random UID</source>
        <translation>Ignorer les cartes à UID aléatoire</translation>
    </message>
    <message>
        <source>Text before and after…</source>
        <translation>Texte avant et après…</translation>
    </message>
    <message>
        <source>⚠︎ This card gives a different number at each tap: it cannot serve as a badge</source>
        <translation>⚠︎ Cette carte donne un numéro différent à chaque présentation&#xa0;: elle ne peut pas servir de badge</translation>
    </message>
    <message>
        <source>⚠︎ Skipped a card with a random UID (a new number at each tap)</source>
        <translation>⚠︎ Carte à UID aléatoire ignorée (un nouveau numéro à chaque présentation)</translation>
    </message>
    <message>
        <source>Phones and some bank cards answer with a random UID (4 bytes starting with 08) that changes at every tap, so a badge assigned from it never matches again. Use a card with a fixed UID.</source>
        <extracomment>08 is the first byte of such a UID in hexadecimal.</extracomment>
        <translation>Les téléphones et certaines cartes bancaires répondent avec un UID aléatoire (4 octets commençant par 08) qui change à chaque présentation&#xa0;: un badge attribué avec lui ne correspond donc plus jamais. Utilisez une carte à UID fixe.</translation>
    </message>
    <message>
        <source>⚠︎ Not typed: this card’s number is too long for an Odoo badge</source>
        <translation>⚠︎ Non saisi&#xa0;: le numéro de cette carte est trop long pour un badge Odoo</translation>
    </message>
    <message>
        <source>Odoo takes a Badge ID of at most 18 letters and digits; this card’s UID is longer than the 7 bytes that fit, so its number was not typed.

Use a card with a shorter UID, or choose another number format in the menu.</source>
        <extracomment>&quot;Badge ID&quot; is the name of the field in Odoo&apos;s own screens.</extracomment>
        <translation>Odoo accepte un Badge ID d&apos;au plus 18 lettres et chiffres&#xa0;; l&apos;UID de cette carte dépasse les 7 octets qui y tiennent, son numéro n&apos;a donc pas été saisi.

Utilisez une carte à UID plus court, ou choisissez un autre format du numéro dans le menu.</translation>
    </message>
    <message>
        <source>Copy last number</source>
        <translation>Copier le dernier numéro</translation>
    </message>
    <message>
        <source>Type last number now</source>
        <translation>Saisir le dernier numéro maintenant</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Ouvrir à la connexion</translation>
    </message>
    <message>
        <source>About Vantari</source>
        <translation>À propos de Vantari</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Readers</source>
        <extracomment>The submenu listing the card readers, one row each.</extracomment>
        <translation>Lecteurs de cartes</translation>
    </message>
    <message>
        <source>%1 (not a badge reader)</source>
        <extracomment>A row of the Readers submenu; %1 is the reader&apos;s name.</extracomment>
        <translation>%1 (pas un lecteur de badges)</translation>
    </message>
    <message>
        <source>The card in this slot is a contact card or a security key (a SAM, a YubiKey), not a badge. Vantari reads badges here again once that card is taken out.</source>
        <extracomment>SAM (a secure access module) and YubiKey are names that stay as they are.</extracomment>
        <translation>La carte de cet emplacement est une carte à contact ou une clé de sécurité (un SAM, une YubiKey), pas un badge. Vantari lit de nouveau les badges ici dès que cette carte est retirée.</translation>
    </message>
    <message>
        <source>Reader beeps on each card</source>
        <extracomment>A switch for the beep the card reader itself makes, not Vantari&apos;s sound.</extracomment>
        <translation>Le lecteur de cartes émet un bip à chaque carte</translation>
    </message>
    <message>
        <source>Reader beeps on each card (no connected reader can be told)</source>
        <extracomment>The same switch, disabled while no connected reader can be told to beep or not.</extracomment>
        <translation>Le lecteur de cartes émet un bip à chaque carte (aucun lecteur connecté ne peut être réglé)</translation>
    </message>
    <message>
        <source>Vantari can switch the beep of ACS ACR122U, ACR1252U and ACR1552U readers; the other readers keep their own behaviour.</source>
        <extracomment>ACS ACR122U, ACR1252U and ACR1552U are readers&apos; models and stay as they are.</extracomment>
        <translation>Vantari peut activer ou couper le bip des lecteurs ACS ACR122U, ACR1252U et ACR1552U&#xa0;; les autres lecteurs gardent leur propre comportement.</translation>
    </message>
    <message>
        <source>Reader beeps on each card (the reader’s driver refuses the command)</source>
        <extracomment>The same switch, disabled while the card service&apos;s driver refuses to pass the command on.</extracomment>
        <translation>Le lecteur de cartes émet un bip à chaque carte (le pilote du lecteur refuse la commande)</translation>
    </message>
    <message>
        <source>The card service’s reader driver does not pass commands on to the reader. An administrator allows them in the driver’s settings; the help page says how.</source>
        <translation>Le pilote de lecteur du service de cartes ne transmet pas les commandes au lecteur. Un administrateur les autorise dans les paramètres du pilote&#xa0;; la page d’aide explique comment.</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>A row that opens the help page at the section on the driver&apos;s setting.</extracomment>
        <translation>Comment un administrateur l’autorise…</translation>
    </message>
    <message>
        <source>Same card again</source>
        <extracomment>The submenu of what happens when the card just typed is presented again.</extracomment>
        <translation>Même carte à nouveau</translation>
    </message>
    <message>
        <source>Type it every time</source>
        <extracomment>The same card is typed again at each tap.</extracomment>
        <translation>La saisir à chaque fois</translation>
    </message>
    <message>
        <source>Ignore for 5 seconds</source>
        <extracomment>The same card is not typed again within 5 seconds of leaving the reader.</extracomment>
        <translation>Ignorer pendant 5 secondes</translation>
    </message>
    <message>
        <source>Ignore for 1 minute</source>
        <extracomment>The same card is not typed again within 1 minute of leaving the reader.</extracomment>
        <translation>Ignorer pendant 1 minute</translation>
    </message>
</context>
<context>
    <name>MissingTrayNotice</name>
    <message>
        <source>Vantari has no tray icon in GNOME</source>
        <extracomment>Notification title. &quot;GNOME&quot; is the desktop&apos;s name.</extracomment>
        <translation>Vantari n&apos;a pas d&apos;icône dans la zone de notification de GNOME</translation>
    </message>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator extension. Install the package gnome-shell-extension-appindicator, turn the extension on in Extensions, then log out and in. Until then scanned cards are still typed.</source>
        <extracomment>Notification text. &quot;AppIndicator&quot; and &quot;Extensions&quot; are what GNOME calls them in the user&apos;s language; the package name stays as it is.</extracomment>
        <translation>GNOME n&apos;affiche les icônes de la zone de notification qu&apos;avec l&apos;extension AppIndicator. Installez le paquet gnome-shell-extension-appindicator, activez l&apos;extension dans Extensions, puis fermez la session et rouvrez-la. D&apos;ici là, les cartes lues sont quand même saisies.</translation>
    </message>
</context>
<context>
    <name>NumberFormat</name>
    <message>
        <source>Decimal</source>
        <translation>Décimal</translation>
    </message>
    <message>
        <source>Lowest 3 bytes</source>
        <extracomment>The number made of the card UID&apos;s lowest 3 bytes.</extracomment>
        <translation>3 octets de poids faible</translation>
    </message>
    <message>
        <source>Lowest 4 bytes</source>
        <translation>4 octets de poids faible</translation>
    </message>
    <message>
        <source>Facility,card</source>
        <extracomment>The facility code and the card number, as an access control system keeps them.</extracomment>
        <translation>Site,carte</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Hexadécimal</translation>
    </message>
    <message>
        <source>Odoo cashier badge</source>
        <extracomment>Odoo is a product&apos;s name; a cashier badge is what Odoo&apos;s point of sale unlocks with.</extracomment>
        <translation>Badge de caissier Odoo</translation>
    </message>
    <message>
        <source>too long for an Odoo badge</source>
        <extracomment>Shown in place of the last card&apos;s number, after the format&apos;s name.</extracomment>
        <translation>trop long pour un badge Odoo</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>Service</name>
    <message>
        <source>Card service (pcscd) is not running</source>
        <translation>Le service de cartes (pcscd) ne fonctionne pas</translation>
    </message>
    <message>
        <source>Start it: sudo systemctl start pcscd.socket</source>
        <translation>Démarrez-le&#xa0;: sudo systemctl start pcscd.socket</translation>
    </message>
    <message>
        <source>Vantari reads cards through pcscd, the PC/SC card service. Install the package “pcscd” and start it with “sudo systemctl enable --now pcscd.socket”; Vantari finds it within a few seconds.

%1</source>
        <extracomment>%1 is the card service&apos;s own report (a library call and an error), in English.</extracomment>
        <translation>Vantari lit les cartes via pcscd, le service de cartes PC/SC. Installez le paquet «&#xa0;pcscd&#xa0;» et démarrez-le avec «&#xa0;sudo systemctl enable --now pcscd.socket&#xa0;»&#xa0;; Vantari le trouve en quelques secondes.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) refuses this session</source>
        <translation>Le service de cartes (pcscd) refuse cette session</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>Opens the help page&apos;s section on the access rule.</extracomment>
        <translation>Comment un administrateur l&apos;autorise…</translation>
    </message>
    <message>
        <source>pcscd, the PC/SC card service, is running, but its access policy (polkit) does not let this session use the card readers: by default only the active session at the computer may. A remote, kiosk or background session needs a polkit rule that an administrator installs; choose “How an administrator allows it” to see it.

%1</source>
        <extracomment>The quoted words are the menu row “How an administrator allows it…”, as translated; %1 is the card service&apos;s own report, in English.</extracomment>
        <translation>pcscd, le service de cartes PC/SC, fonctionne, mais sa politique d&apos;accès (polkit) ne permet pas à cette session d&apos;utiliser les lecteurs de cartes&#xa0;: par défaut, seule la session active devant l&apos;ordinateur le peut. Une session distante, de kiosque ou d&apos;arrière-plan a besoin d&apos;une règle polkit qu&apos;un administrateur installe&#xa0;; choisissez «&#xa0;Comment un administrateur l&apos;autorise&#xa0;» pour la voir.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) cannot be used</source>
        <translation>Le service de cartes (pcscd) est inutilisable</translation>
    </message>
    <message>
        <source>Restart it: sudo systemctl restart pcscd (error 0x%1)</source>
        <extracomment>%1 is the PC/SC error code in hexadecimal (8 digits).</extracomment>
        <translation>Redémarrez-le&#xa0;: sudo systemctl restart pcscd (erreur 0x%1)</translation>
    </message>
    <message>
        <source>Vantari could not open a connection to pcscd, the PC/SC card service. Restarting the service usually helps; Vantari finds it again within a second.

%1</source>
        <extracomment>%1 is the card service&apos;s own report, in English.</extracomment>
        <translation>Vantari n&apos;a pas pu se connecter à pcscd, le service de cartes PC/SC. Redémarrer le service aide en général&#xa0;; Vantari le retrouve en moins d&apos;une seconde.

%1</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>⚠︎ Not typing scans: no one-instance lock: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason from the system.</extracomment>
        <translation>⚠︎ Lectures non saisies&#xa0;: pas de verrou d&apos;instance unique&#xa0;: %1</translation>
    </message>
    <message>
        <source>⚠︎ Changes will not be kept: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason the settings file cannot be written, from the system.</extracomment>
        <translation>⚠︎ Les modifications ne seront pas conservées&#xa0;: %1</translation>
    </message>
    <message>
        <source>Vantari — %1</source>
        <extracomment>The first line of the icon&apos;s tool tip; %1 is the first row of the menu.</extracomment>
        <translation>Vantari — %1</translation>
    </message>
    <message>
        <source>Starting…</source>
        <extracomment>The menu&apos;s first row until the reader has looked for readers.</extracomment>
        <translation>Démarrage…</translation>
    </message>
    <message>
        <source>Typing through XTEST (X11)</source>
        <translation>Saisie via XTEST (X11)</translation>
    </message>
    <message>
        <source>Typing through the compositor’s virtual keyboard</source>
        <translation>Saisie via le clavier virtuel du compositeur</translation>
    </message>
    <message>
        <source>Typing through the desktop’s remote-control portal</source>
        <translation>Saisie via le portail de contrôle à distance du bureau</translation>
    </message>
    <message>
        <source>Typing through a virtual keyboard (/dev/uinput)</source>
        <translation>Saisie via un clavier virtuel (/dev/uinput)</translation>
    </message>
    <message>
        <source>Typing is off (“Type on scan”)</source>
        <extracomment>The quoted words name the menu row “Type number on scan”, as translated.</extracomment>
        <translation>La saisie est désactivée («&#xa0;Saisir le numéro à chaque lecture&#xa0;»)</translation>
    </message>
    <message>
        <source>Reader: %1</source>
        <extracomment>The menu&apos;s first row while one badge reader is connected; %1 is the reader&apos;s name.</extracomment>
        <translation>Lecteur de cartes&#xa0;: %1</translation>
    </message>
    <message>
        <source>Card not read: %1, hold it still</source>
        <extracomment>A card was noticed but its number could not be read; %1 is the reader&apos;s name.</extracomment>
        <translation>Carte non lue&#xa0;: %1, tenez-la immobile</translation>
    </message>
    <message>
        <source>Card still on %1: not typed again</source>
        <extracomment>The card that was just typed is still lying on the reader; %1 is the reader&apos;s name.</extracomment>
        <translation>Carte toujours sur %1&#xa0;: pas saisie à nouveau</translation>
    </message>
    <message>
        <source>Same card again: not typed</source>
        <extracomment>The same card was presented again within the pause the user chose, so it was not typed.</extracomment>
        <translation>Même carte à nouveau&#xa0;: pas saisie</translation>
    </message>
    <message>
        <source>No reader connected</source>
        <translation>Aucun lecteur de cartes connecté</translation>
    </message>
    <message>
        <source>1 reader connected</source>
        <extracomment>Exactly one badge reader is connected but it is not named here.</extracomment>
        <translation>1 lecteur de cartes connecté</translation>
    </message>
    <message numerus="yes">
        <source>%n readers connected</source>
        <extracomment>Shown for two or more badge readers.</extracomment>
        <translation>
            <numerusform>%n lecteur de cartes connecté</numerusform>
            <numerusform>%n lecteurs de cartes connectés</numerusform>
        </translation>
    </message>
    <message>
        <source>Reader error: %1</source>
        <extracomment>Waiting for cards failed; the card service is asked again after a pause. %1 is the failed call and the service&apos;s own error, in English.</extracomment>
        <translation>Erreur du lecteur de cartes : %1</translation>
    </message>
    <message>
        <source>Card not answering on %1</source>
        <extracomment>A card held to the reader %1 stopped answering in the middle of being read.</extracomment>
        <translation>La carte sur %1 ne répond pas</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>Vantari is already running: its menu is behind the icon in the panel.</source>
        <extracomment>A notification when Vantari is started while it already runs.</extracomment>
        <translation>Vantari est déjà en cours d&apos;exécution&#xa0;: son menu se trouve derrière l&apos;icône dans la barre.</translation>
    </message>
</context>
<context>
    <name>Typing</name>
    <message>
        <source>⚠︎ Cannot type: no desktop session</source>
        <translation>⚠︎ Saisie impossible&#xa0;: aucune session de bureau</translation>
    </message>
    <message>
        <source>Vantari cannot type here</source>
        <translation>Vantari ne peut pas saisir ici</translation>
    </message>
    <message>
        <source>Neither an X11 display nor a Wayland compositor could be reached, so numbers cannot be typed.

Start Vantari from within your desktop session (from the applications menu or “Open at login”), then scan again.</source>
        <extracomment>“Open at login” is the menu row of that name, as translated.</extracomment>
        <translation>Ni un affichage X11 ni un compositeur Wayland n&apos;a pu être joint&#xa0;: les numéros ne peuvent pas être saisis.

Démarrez Vantari depuis votre session de bureau (depuis le menu des applications ou «&#xa0;Ouvrir à la connexion&#xa0;»), puis relisez la carte.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: the X server lacks XTEST</source>
        <translation>⚠︎ Saisie impossible&#xa0;: le serveur X n&apos;a pas XTEST</translation>
    </message>
    <message>
        <source>This X server does not offer the XTEST extension, which Vantari types through.

Start the X server with XTEST enabled (remove “-extension XTEST” from its options), then log in again and scan again.</source>
        <extracomment>“-extension XTEST” is an option of the X server: it stays as it is.</extracomment>
        <translation>Ce serveur X n&apos;offre pas l&apos;extension XTEST, par laquelle Vantari saisit.

Démarrez le serveur X avec XTEST activé (retirez «&#xa0;-extension XTEST&#xa0;» de ses options), puis reconnectez-vous et relisez la carte.</translation>
    </message>
    <message>
        <source>⚠︎ Typing not allowed by the desktop</source>
        <translation>⚠︎ Saisie non autorisée par le bureau</translation>
    </message>
    <message>
        <source>Typing was not allowed</source>
        <translation>La saisie n&apos;a pas été autorisée</translation>
    </message>
    <message>
        <source>On Wayland, Vantari types through the desktop’s remote-control request, and that request was declined or has ended.

Choose “Open Help”: the desktop asks again; allow it to control the keyboard, then scan again.</source>
        <extracomment>“Open Help” is the alert&apos;s button of that name, as translated.</extracomment>
        <translation>Sous Wayland, Vantari saisit via la demande de contrôle à distance du bureau, et cette demande a été refusée ou a pris fin.

Choisissez «&#xa0;Ouvrir l&apos;aide&#xa0;»&#xa0;: le bureau redemande&#xa0;; autorisez-le à contrôler le clavier, puis relisez la carte.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: install vantari-uinput for /dev/uinput</source>
        <extracomment>vantari-uinput is the name of a package: it stays as it is.</extracomment>
        <translation>⚠︎ Saisie impossible&#xa0;: installez vantari-uinput pour /dev/uinput</translation>
    </message>
    <message>
        <source>Vantari cannot type yet</source>
        <translation>Vantari ne peut pas encore saisir</translation>
    </message>
    <message>
        <source>In this Wayland session Vantari types through a virtual keyboard (/dev/uinput), which this user may not open yet. This desktop offers neither a virtual keyboard protocol nor the remote-control portal.

Install the package vantari-uinput (its rule grants access to the user at the seat), then log out and in again, and scan again.</source>
        <translation>Dans cette session Wayland, Vantari saisit via un clavier virtuel (/dev/uinput) que cet utilisateur ne peut pas encore ouvrir. Ce bureau n&apos;offre ni protocole de clavier virtuel ni portail de contrôle à distance.

Installez le paquet vantari-uinput (sa règle donne l&apos;accès à l&apos;utilisateur du poste), puis déconnectez-vous et reconnectez-vous, et relisez la carte.</translation>
    </message>
    <message>
        <source>⚠︎ Typing stopped: the virtual keyboard failed</source>
        <translation>⚠︎ Saisie arrêtée&#xa0;: le clavier virtuel a échoué</translation>
    </message>
    <message>
        <source>Typing stopped</source>
        <translation>Saisie arrêtée</translation>
    </message>
    <message>
        <source>The virtual keyboard (/dev/uinput) stopped taking key presses.

Quit Vantari and start it again, then scan again.</source>
        <translation>Le clavier virtuel (/dev/uinput) n&apos;accepte plus les frappes.

Quittez Vantari et redémarrez-le, puis relisez la carte.</translation>
    </message>
</context>
</TS>
