<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>HookTest</name>
    <message numerus="yes">
        <source>%n readers connected</source>
        <translation>
            <numerusform>لا قارئ متصل</numerusform>
            <numerusform>قارئ واحد متصل</numerusform>
            <numerusform>قارئان متصلان</numerusform>
            <numerusform>%n قراء متصلون</numerusform>
            <numerusform>%n قارئًا متصلًا</numerusform>
            <numerusform>%n قارئ متصل</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing</source>
        <comment>pressed after the number</comment>
        <translation>لا شيء</translation>
    </message>
    <message>
        <source>Nothing</source>
        <comment>found on the reader</comment>
        <translation>لم يُعثر على شيء</translation>
    </message>
</context>
</TS>
