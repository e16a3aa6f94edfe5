<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ByteCountFormatter</name>
    <message numerus="yes">
        <source>%1 bytes</source>
        <extracomment>a size below one kilobyte; %1 the number in the locale&apos;s digits</extracomment>
        <translation>
            <numerusform>%1 byte</numerusform>
            <numerusform>%1 bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StorageMapTexts</name>
    <message numerus="yes">
        <source>%1 items · %2 found</source>
        <comment>items and bytes found so far</comment>
        <translation>
            <numerusform>%1 item · %2 found</numerusform>
            <numerusform>%1 items · %2 found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 items in this folder</source>
        <translation>
            <numerusform>%1 item in this folder</numerusform>
            <numerusform>%1 items in this folder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 items</source>
        <translation>
            <numerusform>%1 item</numerusform>
            <numerusform>%1 items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 observations in total</source>
        <translation>
            <numerusform>%1 observation in total</numerusform>
            <numerusform>%1 observations in total</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <comment>gone items not listed</comment>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TirelAlertTexts</name>
    <message numerus="yes">
        <source>%1 has used %2 % CPU for %n minutes</source>
        <translation>
            <numerusform>%1 has used %2 % CPU for %n minute</numerusform>
            <numerusform>%1 has used %2 % CPU for %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Memory pressure has been critical for %n minutes</source>
        <translation>
            <numerusform>Memory pressure has been critical for %n minute</numerusform>
            <numerusform>Memory pressure has been critical for %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Memory has been under pressure for %n minutes</source>
        <translation>
            <numerusform>Memory has been under pressure for %n minute</numerusform>
            <numerusform>Memory has been under pressure for %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The computer has been critically hot for %n minutes</source>
        <translation>
            <numerusform>The computer has been critically hot for %n minute</numerusform>
            <numerusform>The computer has been critically hot for %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The computer has been running hot for %n minutes</source>
        <translation>
            <numerusform>The computer has been running hot for %n minute</numerusform>
            <numerusform>The computer has been running hot for %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 has grown by %2 in %n minutes</source>
        <translation>
            <numerusform>%1 has grown by %2 in %n minute</numerusform>
            <numerusform>%1 has grown by %2 in %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>About %n minutes left. Connect the computer to power.</source>
        <translation>
            <numerusform>About %n minute left. Connect the computer to power.</numerusform>
            <numerusform>About %n minutes left. Connect the computer to power.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TirelChartDescriptor</name>
    <message numerus="yes">
        <source>%n readings</source>
        <translation>
            <numerusform>%n reading</numerusform>
            <numerusform>%n readings</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quarno::TirelMomentView</name>
    <message numerus="yes">
        <source>Average and highest readings of the %n minutes from this time.</source>
        <translation>
            <numerusform>Average and highest readings of the %n minute from this time.</numerusform>
            <numerusform>Average and highest readings of the %n minutes from this time.</numerusform>
        </translation>
    </message>
</context>
</TS>
