<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number of this build.</extracomment>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <extracomment>GPL-3.0-or-later is the licence&apos;s identifier: it stays as it is.</extracomment>
        <translation>Software libre bajo la Licencia Pública General de GNU, versión 3 o posterior (GPL-3.0-or-later).</translation>
    </message>
    <message>
        <source>Reads a card UID from a PC/SC NFC reader (e.g. ACR1252U), converts it to a number, and types it into the focused app — for assigning cards to employees and unlocking the Odoo register.

Reader: %1</source>
        <extracomment>ACR1252U is a reader&apos;s model; Odoo a product&apos;s name. %1 is the reader&apos;s state, as the menu&apos;s first row shows it.</extracomment>
        <translation>Lee el UID de una tarjeta desde un lector de tarjetas NFC PC/SC (p. ej., ACR1252U), lo convierte en un número y lo escribe en la aplicación activa, para asignar tarjetas a empleados y desbloquear la caja de Odoo.

Lector: %1</translation>
    </message>
</context>
<context>
    <name>AffixDialog</name>
    <message>
        <source>Text before and after the number</source>
        <extracomment>Title of the window that edits the fixed texts typed around each card&apos;s number.</extracomment>
        <translation>Texto antes y después del número</translation>
    </message>
    <message>
        <source>Before the number:</source>
        <translation>Antes del número:</translation>
    </message>
    <message>
        <source>After the number:</source>
        <translation>Después del número:</translation>
    </message>
    <message>
        <source>The last card would be typed as:</source>
        <extracomment>Followed by exactly what would be typed for the last card read, prefix and suffix included.</extracomment>
        <translation>La última tarjeta se escribiría así:</translation>
    </message>
    <message>
        <source>(no card read yet)</source>
        <extracomment>In place of the preview while no card has been read.</extracomment>
        <translation>(aún no se ha leído ninguna tarjeta)</translation>
    </message>
    <message>
        <source>The text before the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>Se rechaza el texto antes del número: %1</translation>
    </message>
    <message>
        <source>The text after the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>Se rechaza el texto después del número: %1</translation>
    </message>
</context>
<context>
    <name>Alert</name>
    <message>
        <source>This card cannot be an Odoo badge</source>
        <translation>Esta tarjeta no puede ser una credencial de Odoo</translation>
    </message>
    <message>
        <source>Open Help</source>
        <extracomment>A button of the alert on why Vantari cannot type.</extracomment>
        <translation>Abrir la ayuda</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>A button of the alert on why Vantari cannot type: it closes the alert.</extracomment>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>The help page could not be opened</source>
        <translation>No se pudo abrir la página de ayuda</translation>
    </message>
    <message>
        <source>No program to show it was found. Open this address in a web browser:

%1</source>
        <extracomment>%1 is the address of the help page.</extracomment>
        <translation>No se encontró ningún programa para mostrarla. Abra esta dirección en un navegador web:

%1</translation>
    </message>
    <message>
        <source>The help page is not installed. Reinstall Vantari to get it back.</source>
        <translation>La página de ayuda no está instalada. Vuelva a instalar Vantari para recuperarla.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>Vantari: not typing scans: cannot take the one-instance lock: %1</source>
        <extracomment>On the terminal when Vantari starts without its lock; %1 is the reason from the system.</extracomment>
        <translation>Vantari: no se escriben las lecturas: no se puede tomar el bloqueo de instancia única: %1</translation>
    </message>
    <message>
        <source>Vantari is already running.</source>
        <extracomment>On the terminal of a second start, which then ends.</extracomment>
        <translation>Vantari ya se está ejecutando.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Vantari cannot write its settings file. Your changes apply until Vantari quits; the next change that can be written saves them all.</source>
        <translation>Vantari no puede escribir su archivo de configuración. Sus cambios se aplican hasta que Vantari se cierre; el próximo cambio que pueda escribirse los guarda todos.</translation>
    </message>
    <message>
        <source>Set by your administrator in %1</source>
        <extracomment>Tool tip of a menu row the administrator locked; %1 is the path of the administrator&apos;s file.</extracomment>
        <translation>Establecido por su administrador en %1</translation>
    </message>
    <message>
        <source>Last scan: %1</source>
        <extracomment>%1 is the number typed for the last card, exactly as typed.</extracomment>
        <translation>Última lectura: %1</translation>
    </message>
    <message>
        <source>UID: %1</source>
        <extracomment>%1 is the last card&apos;s UID in hexadecimal.</extracomment>
        <translation>UID: %1</translation>
    </message>
    <message>
        <source>Type number on scan</source>
        <translation>Escribir el número en cada lectura</translation>
    </message>
    <message>
        <source>Beep on scan</source>
        <translation>Pitido en cada lectura</translation>
    </message>
    <message>
        <source>UID number format</source>
        <translation>Formato del número UID</translation>
    </message>
    <message>
        <source>Normal byte order</source>
        <translation>Orden de bytes normal</translation>
    </message>
    <message>
        <source>Reversed byte order</source>
        <translation>Orden de bytes invertido</translation>
    </message>
    <message>
        <source>Zero-pad to width</source>
        <extracomment>Heading of the rows that fill the number with leading zeros to a width.</extracomment>
        <translation>Rellenar con ceros hasta</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>zero fill</comment>
        <extracomment>The row that fills the number with no zeros.</extracomment>
        <translation>Desactivado</translation>
    </message>
    <message numerus="yes">
        <source>%n digits</source>
        <extracomment>A width of the zero fill.</extracomment>
        <translation>
            <numerusform>%n dígito</numerusform>
            <numerusform>%n dígitos</numerusform>
        </translation>
    </message>
    <message>
        <source>After typing the number</source>
        <translation>Después de escribir el número</translation>
    </message>
    <message>
        <source>Press Enter</source>
        <extracomment>The key pressed after the number; Enter as printed on the keyboard.</extracomment>
        <translation>Pulsar Intro</translation>
    </message>
    <message>
        <source>Press Tab</source>
        <extracomment>The key pressed after the number; Tab as printed on the keyboard.</extracomment>
        <translation>Pulsar Tab</translation>
    </message>
    <message>
        <source>Nothing</source>
        <comment>pressed after the number</comment>
        <extracomment>No key is pressed after the number.</extracomment>
        <translation>Nada</translation>
    </message>
    <message>
        <source>Number format</source>
        <translation>Formato del número</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>A row of the number format submenu: %1 is the format&apos;s name, %2 the last card as it would be typed in it (or why it cannot be).</extracomment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Between facility and card</source>
        <translation>Entre instalación y tarjeta</translation>
    </message>
    <message>
        <source>Comma (,)</source>
        <translation>Coma (,)</translation>
    </message>
    <message>
        <source>Colon (:)</source>
        <translation>Dos puntos (:)</translation>
    </message>
    <message>
        <source>No separator</source>
        <extracomment>Nothing between the facility code and the card number.</extracomment>
        <translation>Sin separador</translation>
    </message>
    <message>
        <source>Hexadecimal letters</source>
        <translation>Letras hexadecimales</translation>
    </message>
    <message>
        <source>Upper case (DEADBEEF)</source>
        <extracomment>DEADBEEF is an example of what is typed: it stays as it is.</extracomment>
        <translation>Mayúsculas (DEADBEEF)</translation>
    </message>
    <message>
        <source>Lower case (deadbeef)</source>
        <extracomment>deadbeef is an example of what is typed: it stays as it is.</extracomment>
        <translation>Minúsculas (deadbeef)</translation>
    </message>
    <message>
        <source>Between hexadecimal bytes</source>
        <translation>Entre bytes hexadecimales</translation>
    </message>
    <message>
        <source>Dash (-)</source>
        <translation>Guion (-)</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>separator</comment>
        <extracomment>A space typed between the bytes.</extracomment>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Skip cards with a random UID</source>
        <translation>Omitir tarjetas con UID aleatorio</translation>
    </message>
    <message>
        <source>Text before and after…</source>
        <translation>Texto antes y después…</translation>
    </message>
    <message>
        <source>⚠︎ This card gives a different number at each tap: it cannot serve as a badge</source>
        <translation>⚠︎ Esta tarjeta da un número distinto cada vez que se acerca: no puede servir como credencial</translation>
    </message>
    <message>
        <source>⚠︎ Skipped a card with a random UID (a new number at each tap)</source>
        <translation>⚠︎ Se omitió una tarjeta con UID aleatorio (un número nuevo cada vez que se acerca)</translation>
    </message>
    <message>
        <source>Phones and some bank cards answer with a random UID (4 bytes starting with 08) that changes at every tap, so a badge assigned from it never matches again. Use a card with a fixed UID.</source>
        <extracomment>08 is the first byte of such a UID in hexadecimal.</extracomment>
        <translation>Los teléfonos y algunas tarjetas bancarias responden con un UID aleatorio (4 bytes que empiezan por 08) que cambia cada vez que se acercan, así que una credencial asignada con él nunca vuelve a coincidir. Use una tarjeta con un UID fijo.</translation>
    </message>
    <message>
        <source>⚠︎ Not typed: this card’s number is too long for an Odoo badge</source>
        <translation>⚠︎ No escrito: el número de esta tarjeta es demasiado largo para una credencial de Odoo</translation>
    </message>
    <message>
        <source>Odoo takes a Badge ID of at most 18 letters and digits; this card’s UID is longer than the 7 bytes that fit, so its number was not typed.

Use a card with a shorter UID, or choose another number format in the menu.</source>
        <extracomment>&quot;Badge ID&quot; is the name of the field in Odoo&apos;s own screens.</extracomment>
        <translation>Odoo admite un Badge ID de como máximo 18 letras y dígitos; el UID de esta tarjeta supera los 7 bytes que caben, por lo que su número no se escribió.

Use una tarjeta con un UID más corto o elija otro formato del número en el menú.</translation>
    </message>
    <message>
        <source>Copy last number</source>
        <translation>Copiar el último número</translation>
    </message>
    <message>
        <source>Type last number now</source>
        <translation>Escribir ahora el último número</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>About Vantari</source>
        <translation>Acerca de Vantari</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Readers</source>
        <extracomment>The submenu listing the card readers, one row each.</extracomment>
        <translation>Lectores de tarjetas</translation>
    </message>
    <message>
        <source>%1 (not a badge reader)</source>
        <extracomment>A row of the Readers submenu; %1 is the reader&apos;s name.</extracomment>
        <translation>%1 (no es un lector de credenciales)</translation>
    </message>
    <message>
        <source>The card in this slot is a contact card or a security key (a SAM, a YubiKey), not a badge. Vantari reads badges here again once that card is taken out.</source>
        <extracomment>SAM (a secure access module) and YubiKey are names that stay as they are.</extracomment>
        <translation>La tarjeta de esta ranura es una tarjeta de contacto o una llave de seguridad (un SAM, una YubiKey), no una credencial. Vantari vuelve a leer credenciales aquí en cuanto se retira esa tarjeta.</translation>
    </message>
    <message>
        <source>Reader beeps on each card</source>
        <extracomment>A switch for the beep the card reader itself makes, not Vantari&apos;s sound.</extracomment>
        <translation>El lector de tarjetas emite un pitido con cada tarjeta</translation>
    </message>
    <message>
        <source>Reader beeps on each card (no connected reader can be told)</source>
        <extracomment>The same switch, disabled while no connected reader can be told to beep or not.</extracomment>
        <translation>El lector de tarjetas emite un pitido con cada tarjeta (ningún lector conectado admite este ajuste)</translation>
    </message>
    <message>
        <source>Vantari can switch the beep of ACS ACR122U, ACR1252U and ACR1552U readers; the other readers keep their own behaviour.</source>
        <extracomment>ACS ACR122U, ACR1252U and ACR1552U are readers&apos; models and stay as they are.</extracomment>
        <translation>Vantari puede activar o desactivar el pitido de los lectores ACS ACR122U, ACR1252U y ACR1552U; los demás lectores mantienen su propio comportamiento.</translation>
    </message>
    <message>
        <source>Reader beeps on each card (the reader’s driver refuses the command)</source>
        <extracomment>The same switch, disabled while the card service&apos;s driver refuses to pass the command on.</extracomment>
        <translation>El lector de tarjetas emite un pitido con cada tarjeta (el controlador del lector rechaza la orden)</translation>
    </message>
    <message>
        <source>The card service’s reader driver does not pass commands on to the reader. An administrator allows them in the driver’s settings; the help page says how.</source>
        <translation>El controlador de lectores del servicio de tarjetas no transmite órdenes al lector. Un administrador las permite en la configuración del controlador; la página de ayuda explica cómo.</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>A row that opens the help page at the section on the driver&apos;s setting.</extracomment>
        <translation>Cómo lo permite un administrador…</translation>
    </message>
    <message>
        <source>Same card again</source>
        <extracomment>The submenu of what happens when the card just typed is presented again.</extracomment>
        <translation>La misma tarjeta otra vez</translation>
    </message>
    <message>
        <source>Type it every time</source>
        <extracomment>The same card is typed again at each tap.</extracomment>
        <translation>Escribirla cada vez</translation>
    </message>
    <message>
        <source>Ignore for 5 seconds</source>
        <extracomment>The same card is not typed again within 5 seconds of leaving the reader.</extracomment>
        <translation>Ignorar durante 5 segundos</translation>
    </message>
    <message>
        <source>Ignore for 1 minute</source>
        <extracomment>The same card is not typed again within 1 minute of leaving the reader.</extracomment>
        <translation>Ignorar durante 1 minuto</translation>
    </message>
</context>
<context>
    <name>MissingTrayNotice</name>
    <message>
        <source>Vantari has no tray icon in GNOME</source>
        <extracomment>Notification title. &quot;GNOME&quot; is the desktop&apos;s name.</extracomment>
        <translation>Vantari no tiene icono en la bandeja del sistema de GNOME</translation>
    </message>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator extension. Install the package gnome-shell-extension-appindicator, turn the extension on in Extensions, then log out and in. Until then scanned cards are still typed.</source>
        <extracomment>Notification text. &quot;AppIndicator&quot; and &quot;Extensions&quot; are what GNOME calls them in the user&apos;s language; the package name stays as it is.</extracomment>
        <translation>GNOME solo muestra los iconos de la bandeja del sistema con la extensión AppIndicator. Instale el paquete gnome-shell-extension-appindicator, active la extensión en Extensiones y luego cierre la sesión y vuelva a entrar. Mientras tanto, las tarjetas leídas se siguen escribiendo.</translation>
    </message>
</context>
<context>
    <name>NumberFormat</name>
    <message>
        <source>Decimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>Lowest 3 bytes</source>
        <extracomment>The number made of the card UID&apos;s lowest 3 bytes.</extracomment>
        <translation>3 bytes más bajos</translation>
    </message>
    <message>
        <source>Lowest 4 bytes</source>
        <translation>4 bytes más bajos</translation>
    </message>
    <message>
        <source>Facility,card</source>
        <extracomment>The facility code and the card number, as an access control system keeps them.</extracomment>
        <translation>Instalación,tarjeta</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>Odoo cashier badge</source>
        <extracomment>Odoo is a product&apos;s name; a cashier badge is what Odoo&apos;s point of sale unlocks with.</extracomment>
        <translation>Credencial de cajero de Odoo</translation>
    </message>
    <message>
        <source>too long for an Odoo badge</source>
        <extracomment>Shown in place of the last card&apos;s number, after the format&apos;s name.</extracomment>
        <translation>demasiado largo para una credencial de Odoo</translation>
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
        <translation>El servicio de tarjetas (pcscd) no está en ejecución</translation>
    </message>
    <message>
        <source>Start it: sudo systemctl start pcscd.socket</source>
        <translation>Inícielo: sudo systemctl start pcscd.socket</translation>
    </message>
    <message>
        <source>Vantari reads cards through pcscd, the PC/SC card service. Install the package “pcscd” and start it with “sudo systemctl enable --now pcscd.socket”; Vantari finds it within a few seconds.

%1</source>
        <extracomment>%1 is the card service&apos;s own report (a library call and an error), in English.</extracomment>
        <translation>Vantari lee las tarjetas a través de pcscd, el servicio de tarjetas PC/SC. Instale el paquete «pcscd» e inícielo con «sudo systemctl enable --now pcscd.socket»; Vantari lo encuentra en pocos segundos.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) refuses this session</source>
        <translation>El servicio de tarjetas (pcscd) rechaza esta sesión</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>Opens the help page&apos;s section on the access rule.</extracomment>
        <translation>Cómo lo permite un administrador…</translation>
    </message>
    <message>
        <source>pcscd, the PC/SC card service, is running, but its access policy (polkit) does not let this session use the card readers: by default only the active session at the computer may. A remote, kiosk or background session needs a polkit rule that an administrator installs; choose “How an administrator allows it” to see it.

%1</source>
        <extracomment>The quoted words are the menu row “How an administrator allows it…”, as translated; %1 is the card service&apos;s own report, in English.</extracomment>
        <translation>pcscd, el servicio de tarjetas PC/SC, está en ejecución, pero su política de acceso (polkit) no permite que esta sesión use los lectores de tarjetas: por omisión solo puede la sesión activa en el equipo. Una sesión remota, de quiosco o en segundo plano necesita una regla de polkit que instala un administrador; elija «Cómo lo permite un administrador» para verla.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) cannot be used</source>
        <translation>El servicio de tarjetas (pcscd) no se puede usar</translation>
    </message>
    <message>
        <source>Restart it: sudo systemctl restart pcscd (error 0x%1)</source>
        <extracomment>%1 is the PC/SC error code in hexadecimal (8 digits).</extracomment>
        <translation>Reinícielo: sudo systemctl restart pcscd (error 0x%1)</translation>
    </message>
    <message>
        <source>Vantari could not open a connection to pcscd, the PC/SC card service. Restarting the service usually helps; Vantari finds it again within a second.

%1</source>
        <extracomment>%1 is the card service&apos;s own report, in English.</extracomment>
        <translation>Vantari no pudo conectarse a pcscd, el servicio de tarjetas PC/SC. Reiniciar el servicio suele ayudar; Vantari lo vuelve a encontrar en un segundo.

%1</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>⚠︎ Not typing scans: no one-instance lock: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason from the system.</extracomment>
        <translation>⚠︎ No se escriben las lecturas: no hay bloqueo de instancia única: %1</translation>
    </message>
    <message>
        <source>⚠︎ Changes will not be kept: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason the settings file cannot be written, from the system.</extracomment>
        <translation>⚠︎ Los cambios no se conservarán: %1</translation>
    </message>
    <message>
        <source>Vantari — %1</source>
        <extracomment>The first line of the icon&apos;s tool tip; %1 is the first row of the menu.</extracomment>
        <translation>Vantari — %1</translation>
    </message>
    <message>
        <source>Starting…</source>
        <extracomment>The menu&apos;s first row until the reader has looked for readers.</extracomment>
        <translation>Iniciando…</translation>
    </message>
    <message>
        <source>Typing through XTEST (X11)</source>
        <translation>Escritura a través de XTEST (X11)</translation>
    </message>
    <message>
        <source>Typing through the compositor’s virtual keyboard</source>
        <translation>Escritura a través del teclado virtual del compositor</translation>
    </message>
    <message>
        <source>Typing through the desktop’s remote-control portal</source>
        <translation>Escritura a través del portal de control remoto del escritorio</translation>
    </message>
    <message>
        <source>Typing through a virtual keyboard (/dev/uinput)</source>
        <translation>Escritura a través de un teclado virtual (/dev/uinput)</translation>
    </message>
    <message>
        <source>Typing is off (“Type on scan”)</source>
        <extracomment>The quoted words name the menu row “Type number on scan”, as translated.</extracomment>
        <translation>La escritura está desactivada («Escribir el número en cada lectura»)</translation>
    </message>
    <message>
        <source>Reader: %1</source>
        <extracomment>The menu&apos;s first row while one badge reader is connected; %1 is the reader&apos;s name.</extracomment>
        <translation>Lector de tarjetas: %1</translation>
    </message>
    <message>
        <source>Card not read: %1, hold it still</source>
        <extracomment>A card was noticed but its number could not be read; %1 is the reader&apos;s name.</extracomment>
        <translation>Tarjeta no leída: %1, manténgala quieta</translation>
    </message>
    <message>
        <source>Card still on %1: not typed again</source>
        <extracomment>The card that was just typed is still lying on the reader; %1 is the reader&apos;s name.</extracomment>
        <translation>Tarjeta aún en %1: no se escribe otra vez</translation>
    </message>
    <message>
        <source>Same card again: not typed</source>
        <extracomment>The same card was presented again within the pause the user chose, so it was not typed.</extracomment>
        <translation>La misma tarjeta otra vez: no se escribe</translation>
    </message>
    <message>
        <source>No reader connected</source>
        <translation>Ningún lector de tarjetas conectado</translation>
    </message>
    <message>
        <source>1 reader connected</source>
        <extracomment>Exactly one badge reader is connected but it is not named here.</extracomment>
        <translation>1 lector de tarjetas conectado</translation>
    </message>
    <message numerus="yes">
        <source>%n readers connected</source>
        <extracomment>Shown for two or more badge readers.</extracomment>
        <translation>
            <numerusform>%n lector de tarjetas conectado</numerusform>
            <numerusform>%n lectores de tarjetas conectados</numerusform>
        </translation>
    </message>
    <message>
        <source>Reader error: %1</source>
        <extracomment>Waiting for cards failed; the card service is asked again after a pause. %1 is the failed call and the service&apos;s own error, in English.</extracomment>
        <translation>Error del lector de tarjetas: %1</translation>
    </message>
    <message>
        <source>Card not answering on %1</source>
        <extracomment>A card held to the reader %1 stopped answering in the middle of being read.</extracomment>
        <translation>La tarjeta en %1 no responde</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>Vantari is already running: its menu is behind the icon in the panel.</source>
        <extracomment>A notification when Vantari is started while it already runs.</extracomment>
        <translation>Vantari ya se está ejecutando: su menú está detrás del icono en el panel.</translation>
    </message>
</context>
<context>
    <name>Typing</name>
    <message>
        <source>⚠︎ Cannot type: no desktop session</source>
        <translation>⚠︎ No se puede escribir: no hay sesión de escritorio</translation>
    </message>
    <message>
        <source>Vantari cannot type here</source>
        <translation>Vantari no puede escribir aquí</translation>
    </message>
    <message>
        <source>Neither an X11 display nor a Wayland compositor could be reached, so numbers cannot be typed.

Start Vantari from within your desktop session (from the applications menu or “Open at login”), then scan again.</source>
        <extracomment>“Open at login” is the menu row of that name, as translated.</extracomment>
        <translation>No se pudo contactar con una pantalla X11 ni con un compositor Wayland, así que no se pueden escribir números.

Inicie Vantari desde su sesión de escritorio (desde el menú de aplicaciones o con «Abrir al iniciar sesión») y vuelva a leer la tarjeta.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: the X server lacks XTEST</source>
        <translation>⚠︎ No se puede escribir: al servidor X le falta XTEST</translation>
    </message>
    <message>
        <source>This X server does not offer the XTEST extension, which Vantari types through.

Start the X server with XTEST enabled (remove “-extension XTEST” from its options), then log in again and scan again.</source>
        <extracomment>“-extension XTEST” is an option of the X server: it stays as it is.</extracomment>
        <translation>Este servidor X no ofrece la extensión XTEST, a través de la cual escribe Vantari.

Inicie el servidor X con XTEST activado (quite «-extension XTEST» de sus opciones), vuelva a iniciar sesión y vuelva a leer la tarjeta.</translation>
    </message>
    <message>
        <source>⚠︎ Typing not allowed by the desktop</source>
        <translation>⚠︎ El escritorio no permite escribir</translation>
    </message>
    <message>
        <source>Typing was not allowed</source>
        <translation>No se permitió escribir</translation>
    </message>
    <message>
        <source>On Wayland, Vantari types through the desktop’s remote-control request, and that request was declined or has ended.

Choose “Open Help”: the desktop asks again; allow it to control the keyboard, then scan again.</source>
        <extracomment>“Open Help” is the alert&apos;s button of that name, as translated.</extracomment>
        <translation>En Wayland, Vantari escribe a través de la solicitud de control remoto del escritorio, y esa solicitud se rechazó o ha terminado.

Elija «Abrir la ayuda»: el escritorio vuelve a preguntar; permítale controlar el teclado y vuelva a leer la tarjeta.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: install vantari-uinput for /dev/uinput</source>
        <extracomment>vantari-uinput is the name of a package: it stays as it is.</extracomment>
        <translation>⚠︎ No se puede escribir: instale vantari-uinput para /dev/uinput</translation>
    </message>
    <message>
        <source>Vantari cannot type yet</source>
        <translation>Vantari aún no puede escribir</translation>
    </message>
    <message>
        <source>In this Wayland session Vantari types through a virtual keyboard (/dev/uinput), which this user may not open yet. This desktop offers neither a virtual keyboard protocol nor the remote-control portal.

Install the package vantari-uinput (its rule grants access to the user at the seat), then log out and in again, and scan again.</source>
        <translation>En esta sesión de Wayland, Vantari escribe a través de un teclado virtual (/dev/uinput) que este usuario aún no puede abrir. Este escritorio no ofrece un protocolo de teclado virtual ni el portal de control remoto.

Instale el paquete vantari-uinput (su regla da acceso al usuario del puesto), cierre la sesión, vuelva a iniciarla y vuelva a leer la tarjeta.</translation>
    </message>
    <message>
        <source>⚠︎ Typing stopped: the virtual keyboard failed</source>
        <translation>⚠︎ Escritura detenida: el teclado virtual falló</translation>
    </message>
    <message>
        <source>Typing stopped</source>
        <translation>Escritura detenida</translation>
    </message>
    <message>
        <source>The virtual keyboard (/dev/uinput) stopped taking key presses.

Quit Vantari and start it again, then scan again.</source>
        <translation>El teclado virtual (/dev/uinput) dejó de aceptar pulsaciones de teclas.

Cierre Vantari, vuelva a iniciarlo y vuelva a leer la tarjeta.</translation>
    </message>
</context>
</TS>
