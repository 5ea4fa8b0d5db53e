<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>AffixDialog</name>
    <message>
        <source>Text before and after the number</source>
        <extracomment>Title of the window that edits the fixed texts typed around each card&apos;s number.</extracomment>
        <translation>النص قبل الرقم وبعده</translation>
    </message>
    <message>
        <source>Before the number:</source>
        <translation>قبل الرقم:</translation>
    </message>
    <message>
        <source>After the number:</source>
        <translation>بعد الرقم:</translation>
    </message>
    <message>
        <source>The last card would be typed as:</source>
        <extracomment>Followed by exactly what would be typed for the last card read, prefix and suffix included.</extracomment>
        <translation>ستُكتب البطاقة الأخيرة هكذا:</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>Vantari: not typing scans: cannot take the one-instance lock: %1</source>
        <extracomment>On the terminal when Vantari starts without its lock; %1 is the reason from the system.</extracomment>
        <translation>Vantari: لن تُكتب القراءات: تعذّر الحصول على قفل النسخة الواحدة: %1</translation>
    </message>
    <message>
        <source>Vantari is already running.</source>
        <extracomment>On the terminal of a second start, which then ends.</extracomment>
        <translation>يعمل Vantari بالفعل.</translation>
    </message>
</context>
<context>
    <name>MissingTrayNotice</name>
    <message>
        <source>Vantari has no tray icon in GNOME</source>
        <extracomment>Notification title. &quot;GNOME&quot; is the desktop&apos;s name.</extracomment>
        <translation>لا توجد أيقونة لـ Vantari في علبة النظام في GNOME</translation>
    </message>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator extension. Install the package gnome-shell-extension-appindicator, turn the extension on in Extensions, then log out and in. Until then scanned cards are still typed.</source>
        <extracomment>Notification text. &quot;AppIndicator&quot; and &quot;Extensions&quot; are what GNOME calls them in the user&apos;s language; the package name stays as it is.</extracomment>
        <translation>لا يعرض GNOME أيقونات علبة النظام إلا مع امتداد AppIndicator. ثبّت الحزمة gnome-shell-extension-appindicator، وفعّل الامتداد في «الامتدادات»، ثم سجّل الخروج وادخل من جديد. وحتى ذلك الحين تُكتب البطاقات المقروءة كالمعتاد.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>Vantari is already running: its menu is behind the icon in the panel.</source>
        <extracomment>A notification when Vantari is started while it already runs.</extracomment>
        <translation>يعمل Vantari بالفعل: قائمته خلف الأيقونة في اللوحة.</translation>
    </message>
</context>
</TS>
