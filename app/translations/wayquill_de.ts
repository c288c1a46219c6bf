<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>wayquill::Application</name>
    <message>
        <source>Unknown failure</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>%s%sPress OK to ignore and risk data corruption.%sPress Abort to kill the program.</source>
        <translation>%s%sDrücken Sie OK, um den Fehler zu übergehen – Daten können dabei beschädigt werden.%sDrücken Sie Beenden, um das Programm zu beenden.</translation>
    </message>
</context>
<context>
    <name>wayquill::Dialogs</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>wayquill::FailureWords</name>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to read file &quot;%1&quot;</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Unable to create file &quot;%1&quot;</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Invalid character at line %1, pos %2: &apos;%3&apos;</source>
        <translation>Ungültiges Zeichen in Zeile %1, Position %2: „%3“</translation>
    </message>
    <message>
        <source>string exceeds end of line</source>
        <translation>Zeichenkette reicht über das Zeilenende hinaus</translation>
    </message>
    <message>
        <source>Error at line %1, Pos %2:%3</source>
        <translation>Fehler in Zeile %1, Position %2: %3</translation>
    </message>
    <message>
        <source>Unexpected token (%1) encountered.</source>
        <translation>Unerwartetes Element (%1).</translation>
    </message>
    <message>
        <source>Empty element encountered.</source>
        <translation>Leeres Element.</translation>
    </message>
    <message>
        <source>Expected , or ], got token &quot;%1&quot;.</source>
        <translation>„,“ oder „]“ erwartet, „%1“ gefunden.</translation>
    </message>
    <message>
        <source>Expected element name, got token &quot;%1&quot;</source>
        <translation>Elementname erwartet, „%1“ gefunden</translation>
    </message>
    <message>
        <source>Expected colon (:), got token &quot;%1&quot;.</source>
        <translation>Doppelpunkt (:) erwartet, „%1“ gefunden.</translation>
    </message>
    <message>
        <source>Number is not an integer or real number: %1</source>
        <translation>Die Zahl ist weder ganz noch reell: %1</translation>
    </message>
    <message>
        <source>Nesting too deep.</source>
        <translation>Zu tief verschachtelt.</translation>
    </message>
    <message>
        <source>Unexpected EOF encountered.</source>
        <translation>Unerwartetes Dateiende.</translation>
    </message>
    <message>
        <source>%1: the meta data section failed (%2)</source>
        <translation>%1: Die Metadaten konnten nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>%1: the takeoff section failed (%2)</source>
        <translation>%1: Die Startangaben konnten nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>%1: the point-of-interest section failed (%2)</source>
        <translation>%1: Die Points of Interest konnten nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>%1: the waypoint section failed (%2)</source>
        <translation>%1: Die Wegpunkte konnten nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>Not enough memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Not enough memory to convert &quot;%1&quot;</source>
        <translation>Nicht genügend Arbeitsspeicher, um „%1“ umzuwandeln</translation>
    </message>
    <message>
        <source>No takeoff elevation for &quot;%1&quot;: %2</source>
        <translation>Keine Starthöhe für „%1“: %2</translation>
    </message>
    <message>
        <source>the plan has no waypoints</source>
        <translation>der Plan hat keine Wegpunkte</translation>
    </message>
    <message>
        <source>no terrain folder</source>
        <translation>kein Geländeordner</translation>
    </message>
    <message>
        <source>no terrain tile %1 in &quot;%2&quot;</source>
        <translation>keine Geländekachel %1 in „%2“</translation>
    </message>
    <message>
        <source>the terrain tile %1 in &quot;%2&quot; is unreadable</source>
        <translation>die Geländekachel %1 in „%2“ ist nicht lesbar</translation>
    </message>
    <message>
        <source>no ground known at waypoint 1</source>
        <translation>Gelände am Wegpunkt 1 unbekannt</translation>
    </message>
    <message>
        <source>The %1 file would replace the plan file &quot;%2&quot;</source>
        <translation>Die %1-Datei würde die Plandatei „%2“ ersetzen</translation>
    </message>
    <message>
        <source>The %1 file &quot;%2&quot; was already written for &quot;%3&quot; in this call</source>
        <translation>Die %1-Datei „%2“ wurde in diesem Aufruf bereits für „%3“ geschrieben</translation>
    </message>
    <message>
        <source>Unable to write to standard output</source>
        <translation>Die Standardausgabe kann nicht beschrieben werden</translation>
    </message>
    <message>
        <source>Unable to create file &quot;%1&quot;: a picture file name ends in .png or .svg</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden: Der Name eines Bildes endet auf .png oder .svg</translation>
    </message>
    <message>
        <source>A fault of the program: %1</source>
        <translation>Interner Programmfehler: %1</translation>
    </message>
    <message>
        <source>A fault of the program ended the conversion of &quot;%1&quot;: %2</source>
        <translation>Ein interner Programmfehler hat die Umwandlung von „%1“ beendet: %2</translation>
    </message>
    <message>
        <source>In &quot;%1&quot; (line %2, pos %3): %4</source>
        <translation>In „%1“ (Zeile %2, Position %3): %4</translation>
    </message>
    <message>
        <source>new plan</source>
        <translation>neue Plan</translation>
    </message>
    <message>
        <source>Unable to follow the terrain for &quot;%1&quot;: %2</source>
        <translation>Für „%1“ kann kein geländefolgender Plan erstellt werden: %2</translation>
    </message>
    <message>
        <source>the plan has fewer than two waypoints</source>
        <translation>der Plan hat weniger als zwei Wegpunkte</translation>
    </message>
    <message>
        <source>the altitude of waypoint %1 is no number</source>
        <translation>die Höhe von Wegpunkt %1 ist keine Zahl</translation>
    </message>
    <message>
        <source>the plan&apos;s waypoints are no list</source>
        <translation>die Wegpunkte des Plans sind keine Liste</translation>
    </message>
    <message>
        <source>no takeoff elevation (%1)</source>
        <translation>keine Starthöhe (%1)</translation>
    </message>
    <message>
        <source>the leg to waypoint %1 cannot be measured (longer than 30 km, or from latitude 0, longitude 0)</source>
        <translation>die Strecke zu Wegpunkt %1 lässt sich nicht messen (länger als 30 km oder ab Breite 0, Länge 0)</translation>
    </message>
    <message>
        <source>the height to keep at waypoint %1, %2 m, is above the height limit of %3 m</source>
        <translation>die zu haltende Höhe an Wegpunkt %1, %2 m, liegt über der Höhengrenze von %3 m</translation>
    </message>
    <message>
        <source>the band at waypoint %1 comes within 2 m of the ground (height %2 m, tolerance %3 m)</source>
        <translation>das Band an Wegpunkt %1 kommt dem Gelände näher als 2 m (Höhe %2 m, Toleranz %3 m)</translation>
    </message>
    <message>
        <source>the meta data section failed (%1)</source>
        <translation>die Metadaten konnten nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>the takeoff section failed (%1)</source>
        <translation>die Startpunkte konnten nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>the point-of-interest section failed (%1)</source>
        <translation>die Points of Interest konnten nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>the waypoint section failed (%1)</source>
        <translation>die Wegpunkte konnten nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (fehlt)</translation>
    </message>
    <message>
        <source>%1 (unreadable)</source>
        <translation>%1 (nicht lesbar)</translation>
    </message>
    <message>
        <source>no ground known at waypoint %1, terrain tile %2</source>
        <translation>Gelände an Wegpunkt %1 unbekannt, Geländekachel %2</translation>
    </message>
    <message>
        <source>no ground known on the leg to waypoint %1, terrain tile %2</source>
        <translation>Gelände auf der Strecke zu Wegpunkt %1 unbekannt, Geländekachel %2</translation>
    </message>
</context>
<context>
    <name>wayquill::SummaryWords</name>
    <message>
        <source>waypoints</source>
        <translation>Wegpunkte</translation>
    </message>
    <message>
        <source>points of interest</source>
        <translation>Points of Interest</translation>
    </message>
    <message>
        <source>path length (m)</source>
        <translation>Flugstrecke (m)</translation>
    </message>
    <message>
        <source>ground distance (m)</source>
        <translation>Strecke über Grund (m)</translation>
    </message>
    <message>
        <source>climb / descent (m)</source>
        <translation>Steigen / Sinken (m)</translation>
    </message>
    <message>
        <source>altitude range (m)</source>
        <translation>Höhenbereich (m)</translation>
    </message>
    <message>
        <source>farthest from waypoint 1 (m)</source>
        <translation>max. Abstand zu Wegpunkt 1 (m)</translation>
    </message>
    <message>
        <source>estimated flight time</source>
        <translation>geschätzte Flugzeit</translation>
    </message>
    <message>
        <source>added trackpoints</source>
        <translation>hinzugefügte Trackpunkte</translation>
    </message>
    <message>
        <source>batteries</source>
        <translation>Akkus</translation>
    </message>
    <message>
        <source>takeoff elevation (m)</source>
        <translation>Starthöhe (m)</translation>
    </message>
    <message>
        <source>height above ground (m)</source>
        <translation>Höhe über Grund (m)</translation>
    </message>
    <message>
        <source>above the height limit</source>
        <translation>über der Höhengrenze</translation>
    </message>
    <message>
        <source>terrain tiles</source>
        <translation>Geländekacheln</translation>
    </message>
    <message>
        <source>over %1</source>
        <translation>über %1</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>mindestens %1</translation>
    </message>
    <message>
        <source>%1 (%2 leg without speed)</source>
        <translation>%1 (%2 Abschnitt ohne Geschwindigkeit)</translation>
    </message>
    <message>
        <source>%1 (%2 legs without speed)</source>
        <translation>%1 (%2 Abschnitte ohne Geschwindigkeit)</translation>
    </message>
    <message>
        <source>%1 (%2 each)</source>
        <translation>%1 (je %2)</translation>
    </message>
    <message>
        <source>%1 (typed)</source>
        <translation>%1 (eingegeben)</translation>
    </message>
    <message>
        <source>%1 (ground at waypoint 1)</source>
        <translation>%1 (Gelände an Wegpunkt 1)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>%1 leg, up to %2</source>
        <translation>%1 Abschnitt, bis %2</translation>
    </message>
    <message>
        <source>%1 legs, up to %2</source>
        <translation>%1 Abschnitte, bis %2</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (fehlt)</translation>
    </message>
    <message>
        <source>%1 (unreadable)</source>
        <translation>%1 (nicht lesbar)</translation>
    </message>
</context>
<context>
    <name>wayquill::TForm1</name>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Build: %1</source>
        <translation>Build: %1</translation>
    </message>
    <message>
        <source>Licence: GNU GPL version 3 or later</source>
        <translation>Lizenz: GNU GPL Version 3 oder neuer</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanz</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Höhendiff.</translation>
    </message>
    <message>
        <source>Add. trkpt</source>
        <translation>Zus. Trkpt</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open and process Anafi flight plan JSON file.</source>
        <translation>Einen Anafi-Flugplan (JSON-Datei) öffnen und umwandeln.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close application.</source>
        <translation>Programm schließen.</translation>
    </message>
    <message>
        <source>Meta data from flight plan</source>
        <translation>Metadaten des Flugplans</translation>
    </message>
    <message>
        <source>Multiple points from flight plan</source>
        <translation>Start und Points of Interest des Flugplans</translation>
    </message>
    <message>
        <source>List of waypoints from flight plan</source>
        <translation>Wegpunkte des Flugplans</translation>
    </message>
    <message>
        <source>Add. trackpoints</source>
        <translation>Zus. Trackpunkte</translation>
    </message>
    <message>
        <source>Create additional trackpoints between the waypoints (linear interpolated)</source>
        <translation>Zusätzliche Trackpunkte zwischen den Wegpunkten erzeugen (linear interpoliert)</translation>
    </message>
    <message>
        <source>Rate of additional trkpt</source>
        <translation>Abstand (m)</translation>
    </message>
    <message>
        <source>Rate of additional trackpoints (less rate means more points)</source>
        <translation>Abstand der zusätzlichen Trackpunkte in Metern (kleinerer Abstand, mehr Punkte)</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Flight</source>
        <translation>Flug</translation>
    </message>
    <message>
        <source>Figures of the flight plan. The estimated flight time counts the legs at the planned speeds only: it leaves out takeoff, landing, hovering, turns and actions.</source>
        <translation>Kennzahlen des Flugplans. Die geschätzte Flugzeit zählt nur die Abschnitte mit den geplanten Geschwindigkeiten: Start, Landung, Schweben, Kurven und Aktionen sind nicht enthalten.</translation>
    </message>
    <message>
        <source>The route seen from above and the altitude profile; point at a waypoint for its figures</source>
        <translation>Die Route von oben und das Höhenprofil; zeigen Sie auf einen Wegpunkt für seine Werte</translation>
    </message>
    <message>
        <source>Waypoint %1
altitude %2 m
distance %3 m</source>
        <extracomment>%1 the waypoint&apos;s number, %2 its altitude, %3 its distance along the route.</extracomment>
        <translation>Wegpunkt %1
Höhe %2 m
Distanz %3 m</translation>
    </message>
    <message>
        <source>&amp;Save picture</source>
        <translation>Bild &amp;speichern</translation>
    </message>
    <message>
        <source>Save the route and the altitude profile as one PNG or SVG file.</source>
        <translation>Route und Höhenprofil als eine PNG- oder SVG-Datei speichern.</translation>
    </message>
    <message>
        <source>Route</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>Altitude profile</source>
        <translation>Höhenprofil</translation>
    </message>
    <message>
        <source>no waypoints</source>
        <translation>keine Wegpunkte</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>altitude (m)</source>
        <translation>Höhe (m)</translation>
    </message>
    <message>
        <source>distance (m)</source>
        <translation>Distanz (m)</translation>
    </message>
    <message>
        <source>height above sea level (m)</source>
        <translation>Höhe ü. NN (m)</translation>
    </message>
    <message>
        <source>ground</source>
        <translation>Gelände</translation>
    </message>
    <message>
        <source>height limit</source>
        <translation>Höhengrenze</translation>
    </message>
    <message>
        <source>Terrain folder</source>
        <translation>Geländeordner</translation>
    </message>
    <message>
        <source>The folder of terrain tiles (N46E007.hgt, plain or zipped as .hgt.zip) and elevation models (.tif, .tiff, .vrt, .asc), for the heights above sea level and above ground; empty: the default folder, %1</source>
        <extracomment>%1 the default folder.</extracomment>
        <translation>Der Ordner der Geländekacheln (N46E007.hgt, einfach oder als .hgt.zip gepackt) und Höhenmodelle (.tif, .tiff, .vrt, .asc), für die Höhen über dem Meeresspiegel und über Grund; leer: der Standardordner, %1</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Wählen...</translation>
    </message>
    <message>
        <source>Choose the folder of terrain tiles</source>
        <translation>Den Ordner der Geländekacheln wählen</translation>
    </message>
    <message>
        <source>%1 terrain tiles found</source>
        <extracomment>%1 the number of tile files in the terrain folder, 2 or more.</extracomment>
        <translation>%1 Geländekacheln gefunden</translation>
    </message>
    <message>
        <source>1 terrain tile found</source>
        <translation>1 Geländekachel gefunden</translation>
    </message>
    <message>
        <source>no terrain tiles found</source>
        <translation>keine Geländekacheln gefunden</translation>
    </message>
    <message>
        <source>no such folder</source>
        <translation>Ordner nicht gefunden</translation>
    </message>
    <message>
        <source>Takeoff elevation (m)</source>
        <translation>Starthöhe (m)</translation>
    </message>
    <message>
        <source>The takeoff point&apos;s height above sea level in metres (512.3); empty: the ground at waypoint 1 from the terrain tiles</source>
        <translation>Die Höhe des Startpunkts über dem Meeresspiegel in Metern (512.3); leer: das Gelände an Wegpunkt 1 aus den Geländekacheln</translation>
    </message>
    <message>
        <source>from the terrain</source>
        <translation>aus dem Gelände</translation>
    </message>
    <message>
        <source>Height limit</source>
        <translation>Höhengrenze</translation>
    </message>
    <message>
        <source>The height above the ground beneath the route that the flight must stay within, 0 to 1000 m; 0 checks nothing</source>
        <translation>Die Höhe über Grund, die der Flug nicht überschreiten darf, 0 bis 1000 m; 0 prüft nichts</translation>
    </message>
    <message>
        <source>no check</source>
        <translation>keine Prüfung</translation>
    </message>
    <message>
        <source>Battery time</source>
        <translation>Akkulaufzeit</translation>
    </message>
    <message>
        <source>A battery&apos;s flight time, 0 to 600 minutes, for the batteries the flight needs; 0: none</source>
        <translation>Die Flugzeit eines Akkus, 0 bis 600 Minuten, für die Zahl der Akkus, die der Flug braucht; 0: keine</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>GPX heights</source>
        <translation>GPX-Höhen</translation>
    </message>
    <message>
        <source>The GPX file&apos;s elevations: above the takeoff point, as the plan has them, or above sea level, the takeoff elevation added</source>
        <translation>Die Höhen der GPX-Datei: über dem Startpunkt, wie im Plan, oder über dem Meeresspiegel, mit der Starthöhe addiert</translation>
    </message>
    <message>
        <source>above takeoff</source>
        <translation>über dem Start</translation>
    </message>
    <message>
        <source>above sea level</source>
        <translation>über dem Meeresspiegel</translation>
    </message>
    <message>
        <source>Also write KML</source>
        <translation>Auch KML schreiben</translation>
    </message>
    <message>
        <source>Also write a KML file beside the GPX file, to see the flight in 3D in Google Earth or a GIS</source>
        <translation>Neben der GPX-Datei auch eine KML-Datei schreiben, um den Flug in Google Earth oder einem GIS in 3D zu sehen</translation>
    </message>
    <message>
        <source>The takeoff elevation &quot;%1&quot; is not a number: type metres above sea level, or leave the field empty to take the ground at waypoint 1</source>
        <extracomment>%1 the takeoff elevation field&apos;s text.</extracomment>
        <translation>Die Starthöhe „%1“ ist keine Zahl: Geben Sie Meter über dem Meeresspiegel ein, oder lassen Sie das Feld leer, um das Gelände an Wegpunkt 1 zu nehmen</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Waypoints</source>
        <translation>Wegpunkte</translation>
    </message>
    <message>
        <source>JSON plan file</source>
        <translation>JSON-Flugplan</translation>
    </message>
    <message>
        <source>all files</source>
        <translation>alle Dateien</translation>
    </message>
    <message>
        <source>Open existing file</source>
        <translation>Flugplan öffnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>PNG picture</source>
        <translation>PNG-Bild</translation>
    </message>
    <message>
        <source>SVG picture</source>
        <translation>SVG-Bild</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Height above ground</source>
        <translation>Höhe über Grund</translation>
    </message>
    <message>
        <source>The height above the ground that &quot;Follow terrain...&quot; keeps, 1 to 1000 m; 0: each waypoint&apos;s own altitude, read as its height above the ground</source>
        <translation>Die Höhe über Grund, die „Gelände folgen...“ hält, 1 bis 1000 m; 0: die eigene Höhe jedes Wegpunkts, als Höhe über Grund gelesen</translation>
    </message>
    <message>
        <source>each waypoint&apos;s own</source>
        <translation>je Wegpunkt</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Toleranz</translation>
    </message>
    <message>
        <source>How far the new route may lie above or below the height to keep, 1 to 50 m; waypoints are added where it would stray farther</source>
        <translation>Wie weit die neue Route über oder unter der zu haltenden Höhe liegen darf, 1 bis 50 m; wo sie weiter abwiche, werden Wegpunkte eingefügt</translation>
    </message>
    <message>
        <source>&amp;Follow terrain...</source>
        <translation>&amp;Gelände folgen...</translation>
    </message>
    <message>
        <source>Write a new plan that keeps the height above ground along the whole route, from the terrain tiles, and open it. The ground is only as good as the tiles (no trees, buildings or masts): check the new plan in the drone&apos;s app before flying it.</source>
        <translation>Einen neuen Plan schreiben, der die Höhe über Grund auf der ganzen Route hält, aus den Geländekacheln, und ihn öffnen. Das Gelände ist nur so gut wie die Kacheln (keine Bäume, Gebäude oder Masten): Prüfen Sie den neuen Plan vor dem Flug in der App der Drohne.</translation>
    </message>
    <message>
        <source>%1, %2 found</source>
        <extracomment>With elevation models in the folder: %1 the tiles (&quot;2 terrain tiles&quot;), %2 the models (&quot;1 elevation model&quot;); without tiles, %1 the models alone.</extracomment>
        <translation>%1, %2 gefunden</translation>
    </message>
    <message>
        <source>%1 found</source>
        <translation>%1 gefunden</translation>
    </message>
    <message>
        <source>%1 terrain tiles</source>
        <translation>%1 Geländekacheln</translation>
    </message>
    <message>
        <source>1 terrain tile</source>
        <translation>1 Geländekachel</translation>
    </message>
    <message>
        <source>%1 elevation models</source>
        <translation>%1 Höhenmodelle</translation>
    </message>
    <message>
        <source>1 elevation model</source>
        <translation>1 Höhenmodell</translation>
    </message>
</context>
</TS>
