<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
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
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>LTR</translation>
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
</TS>
