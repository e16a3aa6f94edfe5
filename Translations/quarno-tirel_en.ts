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
    <name>quarno::StorageMapTexts</name>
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
