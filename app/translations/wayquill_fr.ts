<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>wayquill::Application</name>
    <message>
        <source>Unknown failure</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>%s%sPress OK to ignore and risk data corruption.%sPress Abort to kill the program.</source>
        <translation>%s%sAppuyez sur OK pour ignorer l&apos;erreur, au risque de corrompre des données.%sAppuyez sur Abandonner pour arrêter le programme.</translation>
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
        <translation>Abandonner</translation>
    </message>
</context>
<context>
    <name>wayquill::FailureWords</name>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 »</translation>
    </message>
    <message>
        <source>Unable to read file &quot;%1&quot;</source>
        <translation>Impossible de lire le fichier « %1 »</translation>
    </message>
    <message>
        <source>Unable to create file &quot;%1&quot;</source>
        <translation>Impossible de créer le fichier « %1 »</translation>
    </message>
    <message>
        <source>Invalid character at line %1, pos %2: &apos;%3&apos;</source>
        <translation>Caractère non valide à la ligne %1, position %2 : « %3 »</translation>
    </message>
    <message>
        <source>string exceeds end of line</source>
        <translation>chaîne de caractères non fermée en fin de ligne</translation>
    </message>
    <message>
        <source>Error at line %1, Pos %2:%3</source>
        <translation>Erreur à la ligne %1, position %2 : %3</translation>
    </message>
    <message>
        <source>Unexpected token (%1) encountered.</source>
        <translation>Élément inattendu (%1).</translation>
    </message>
    <message>
        <source>Empty element encountered.</source>
        <translation>Élément vide.</translation>
    </message>
    <message>
        <source>Expected , or ], got token &quot;%1&quot;.</source>
        <translation>« , » ou « ] » attendu, « %1 » trouvé.</translation>
    </message>
    <message>
        <source>Expected element name, got token &quot;%1&quot;</source>
        <translation>Nom d&apos;élément attendu, « %1 » trouvé</translation>
    </message>
    <message>
        <source>Expected colon (:), got token &quot;%1&quot;.</source>
        <translation>Deux-points (:) attendu, « %1 » trouvé.</translation>
    </message>
    <message>
        <source>Number is not an integer or real number: %1</source>
        <translation>Le nombre n&apos;est ni entier ni réel : %1</translation>
    </message>
    <message>
        <source>Nesting too deep.</source>
        <translation>Imbrication trop profonde.</translation>
    </message>
    <message>
        <source>Unexpected EOF encountered.</source>
        <translation>Fin de fichier inattendue.</translation>
    </message>
    <message>
        <source>%1: the meta data section failed (%2)</source>
        <translation>%1 : échec de la lecture des métadonnées (%2)</translation>
    </message>
    <message>
        <source>%1: the takeoff section failed (%2)</source>
        <translation>%1 : échec de la lecture du décollage (%2)</translation>
    </message>
    <message>
        <source>%1: the point-of-interest section failed (%2)</source>
        <translation>%1 : échec de la lecture des points d&apos;intérêt (%2)</translation>
    </message>
    <message>
        <source>%1: the waypoint section failed (%2)</source>
        <translation>%1 : échec de la lecture des points de passage (%2)</translation>
    </message>
    <message>
        <source>Not enough memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Not enough memory to convert &quot;%1&quot;</source>
        <translation>Mémoire insuffisante pour convertir « %1 »</translation>
    </message>
    <message>
        <source>No takeoff elevation for &quot;%1&quot;: %2</source>
        <translation>Pas d&apos;altitude de décollage pour « %1 » : %2</translation>
    </message>
    <message>
        <source>the plan has no waypoints</source>
        <translation>le plan n&apos;a aucun point de passage</translation>
    </message>
    <message>
        <source>no terrain folder</source>
        <translation>aucun dossier de terrain</translation>
    </message>
    <message>
        <source>no terrain tile %1 in &quot;%2&quot;</source>
        <translation>pas de dalle de terrain %1 dans « %2 »</translation>
    </message>
    <message>
        <source>the terrain tile %1 in &quot;%2&quot; is unreadable</source>
        <translation>la dalle de terrain %1 dans « %2 » est illisible</translation>
    </message>
    <message>
        <source>no ground known at waypoint 1</source>
        <translation>altitude du sol inconnue au point de passage 1</translation>
    </message>
    <message>
        <source>The %1 file would replace the plan file &quot;%2&quot;</source>
        <translation>Le fichier %1 remplacerait le plan de vol « %2 »</translation>
    </message>
    <message>
        <source>The %1 file &quot;%2&quot; was already written for &quot;%3&quot; in this call</source>
        <translation>Le fichier %1 « %2 » a déjà été écrit pour « %3 » lors de cet appel</translation>
    </message>
    <message>
        <source>Unable to write to standard output</source>
        <translation>Impossible d&apos;écrire sur la sortie standard</translation>
    </message>
    <message>
        <source>Unable to create file &quot;%1&quot;: a picture file name ends in .png or .svg</source>
        <translation>Impossible de créer le fichier « %1 » : le nom d&apos;une image se termine par .png ou .svg</translation>
    </message>
    <message>
        <source>A fault of the program: %1</source>
        <translation>Erreur interne du programme : %1</translation>
    </message>
    <message>
        <source>A fault of the program ended the conversion of &quot;%1&quot;: %2</source>
        <translation>Une erreur interne du programme a interrompu la conversion de « %1 » : %2</translation>
    </message>
    <message>
        <source>In &quot;%1&quot; (line %2, pos %3): %4</source>
        <translation>Dans « %1 » (ligne %2, position %3) : %4</translation>
    </message>
    <message>
        <source>new plan</source>
        <translation>du nouveau plan</translation>
    </message>
    <message>
        <source>Unable to follow the terrain for &quot;%1&quot;: %2</source>
        <translation>Impossible de suivre le terrain pour « %1 » : %2</translation>
    </message>
    <message>
        <source>the plan has fewer than two waypoints</source>
        <translation>le plan a moins de deux points de passage</translation>
    </message>
    <message>
        <source>the altitude of waypoint %1 is no number</source>
        <translation>l&apos;altitude du point de passage %1 n&apos;est pas un nombre</translation>
    </message>
    <message>
        <source>the plan&apos;s waypoints are no list</source>
        <translation>les points de passage du plan ne forment pas une liste</translation>
    </message>
    <message>
        <source>no takeoff elevation (%1)</source>
        <translation>altitude du décollage inconnue (%1)</translation>
    </message>
    <message>
        <source>the leg to waypoint %1 cannot be measured (longer than 30 km, or from latitude 0, longitude 0)</source>
        <translation>le segment vers le point de passage %1 ne peut pas être mesuré (plus de 30 km, ou depuis la latitude 0, longitude 0)</translation>
    </message>
    <message>
        <source>the height to keep at waypoint %1, %2 m, is above the height limit of %3 m</source>
        <translation>la hauteur à tenir au point de passage %1, %2 m, dépasse la hauteur max. de %3 m</translation>
    </message>
    <message>
        <source>the band at waypoint %1 comes within 2 m of the ground (height %2 m, tolerance %3 m)</source>
        <translation>au point de passage %1, la marge descend à moins de 2 m du sol (hauteur %2 m, tolérance %3 m)</translation>
    </message>
    <message>
        <source>the meta data section failed (%1)</source>
        <translation>échec de la lecture des métadonnées (%1)</translation>
    </message>
    <message>
        <source>the takeoff section failed (%1)</source>
        <translation>échec de la lecture des décollages (%1)</translation>
    </message>
    <message>
        <source>the point-of-interest section failed (%1)</source>
        <translation>échec de la lecture des points d&apos;intérêt (%1)</translation>
    </message>
    <message>
        <source>the waypoint section failed (%1)</source>
        <translation>échec de la lecture des points de passage (%1)</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (absente)</translation>
    </message>
    <message>
        <source>%1 (unreadable)</source>
        <translation>%1 (illisible)</translation>
    </message>
    <message>
        <source>no ground known at waypoint %1, terrain tile %2</source>
        <translation>altitude du sol inconnue au point de passage %1, dalle de terrain %2</translation>
    </message>
    <message>
        <source>no ground known on the leg to waypoint %1, terrain tile %2</source>
        <translation>altitude du sol inconnue sur le segment vers le point de passage %1, dalle de terrain %2</translation>
    </message>
</context>
<context>
    <name>wayquill::SummaryWords</name>
    <message>
        <source>waypoints</source>
        <translation>points de passage</translation>
    </message>
    <message>
        <source>points of interest</source>
        <translation>points d&apos;intérêt</translation>
    </message>
    <message>
        <source>path length (m)</source>
        <translation>longueur du trajet (m)</translation>
    </message>
    <message>
        <source>ground distance (m)</source>
        <translation>distance au sol (m)</translation>
    </message>
    <message>
        <source>climb / descent (m)</source>
        <translation>montée / descente (m)</translation>
    </message>
    <message>
        <source>altitude range (m)</source>
        <translation>plage d&apos;altitude (m)</translation>
    </message>
    <message>
        <source>farthest from waypoint 1 (m)</source>
        <translation>éloignement max. du point 1 (m)</translation>
    </message>
    <message>
        <source>estimated flight time</source>
        <translation>temps de vol estimé</translation>
    </message>
    <message>
        <source>added trackpoints</source>
        <translation>points de trace ajoutés</translation>
    </message>
    <message>
        <source>batteries</source>
        <translation>batteries</translation>
    </message>
    <message>
        <source>takeoff elevation (m)</source>
        <translation>altitude du décollage (m)</translation>
    </message>
    <message>
        <source>height above ground (m)</source>
        <translation>hauteur sol (m)</translation>
    </message>
    <message>
        <source>above the height limit</source>
        <translation>au-dessus de la hauteur max.</translation>
    </message>
    <message>
        <source>terrain tiles</source>
        <translation>dalles de terrain</translation>
    </message>
    <message>
        <source>over %1</source>
        <translation>plus de %1</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>au moins %1</translation>
    </message>
    <message>
        <source>%1 (%2 leg without speed)</source>
        <translation>%1 (%2 segment sans vitesse)</translation>
    </message>
    <message>
        <source>%1 (%2 legs without speed)</source>
        <translation>%1 (%2 segments sans vitesse)</translation>
    </message>
    <message>
        <source>%1 (%2 each)</source>
        <translation>%1 (%2 chacune)</translation>
    </message>
    <message>
        <source>%1 (typed)</source>
        <translation>%1 (saisie)</translation>
    </message>
    <message>
        <source>%1 (ground at waypoint 1)</source>
        <translation>%1 (sol au point de passage 1)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>%1 leg, up to %2</source>
        <translation>%1 segment, jusqu&apos;à %2</translation>
    </message>
    <message>
        <source>%1 legs, up to %2</source>
        <translation>%1 segments, jusqu&apos;à %2</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (absente)</translation>
    </message>
    <message>
        <source>%1 (unreadable)</source>
        <translation>%1 (illisible)</translation>
    </message>
</context>
<context>
    <name>wayquill::TForm1</name>
    <message>
        <source>Version: %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <source>Build: %1</source>
        <translation>Compilation : %1</translation>
    </message>
    <message>
        <source>Licence: GNU GPL version 3 or later</source>
        <translation>Licence : GNU GPL version 3 ou ultérieure</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Paramètre</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Dénivelé</translation>
    </message>
    <message>
        <source>Add. trkpt</source>
        <translation>Pts ajoutés</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Open and process Anafi flight plan JSON file.</source>
        <translation>Ouvrir et convertir un plan de vol Anafi (fichier JSON).</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close application.</source>
        <translation>Fermer l&apos;application.</translation>
    </message>
    <message>
        <source>Meta data from flight plan</source>
        <translation>Métadonnées du plan de vol</translation>
    </message>
    <message>
        <source>Multiple points from flight plan</source>
        <translation>Décollage et points d&apos;intérêt du plan de vol</translation>
    </message>
    <message>
        <source>List of waypoints from flight plan</source>
        <translation>Points de passage du plan de vol</translation>
    </message>
    <message>
        <source>Add. trackpoints</source>
        <translation>Points intermédiaires</translation>
    </message>
    <message>
        <source>Create additional trackpoints between the waypoints (linear interpolated)</source>
        <translation>Ajouter des points de trace entre les points de passage (interpolés en ligne droite)</translation>
    </message>
    <message>
        <source>Rate of additional trkpt</source>
        <translation>Espacement (m)</translation>
    </message>
    <message>
        <source>Rate of additional trackpoints (less rate means more points)</source>
        <translation>Espacement des points de trace ajoutés en mètres (plus il est petit, plus il y a de points)</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>Flight</source>
        <translation>Vol</translation>
    </message>
    <message>
        <source>Figures of the flight plan. The estimated flight time counts the legs at the planned speeds only: it leaves out takeoff, landing, hovering, turns and actions.</source>
        <translation>Chiffres du plan de vol. Le temps de vol estimé ne compte que les segments aux vitesses prévues : décollage, atterrissage, vol stationnaire, virages et actions n&apos;y sont pas.</translation>
    </message>
    <message>
        <source>The route seen from above and the altitude profile; point at a waypoint for its figures</source>
        <translation>La route vue de dessus et le profil d&apos;altitude ; pointez un point de passage pour ses chiffres</translation>
    </message>
    <message>
        <source>Waypoint %1
altitude %2 m
distance %3 m</source>
        <extracomment>%1 the waypoint&apos;s number, %2 its altitude, %3 its distance along the route.</extracomment>
        <translation>Point de passage %1
altitude %2 m
distance %3 m</translation>
    </message>
    <message>
        <source>&amp;Save picture</source>
        <translation>&amp;Enregistrer l&apos;image</translation>
    </message>
    <message>
        <source>Save the route and the altitude profile as one PNG or SVG file.</source>
        <translation>Enregistrer la route et le profil d&apos;altitude dans un fichier PNG ou SVG.</translation>
    </message>
    <message>
        <source>Route</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>Altitude profile</source>
        <translation>Profil d&apos;altitude</translation>
    </message>
    <message>
        <source>no waypoints</source>
        <translation>aucun point de passage</translation>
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
        <translation>altitude (m)</translation>
    </message>
    <message>
        <source>distance (m)</source>
        <translation>distance (m)</translation>
    </message>
    <message>
        <source>height above sea level (m)</source>
        <translation>altitude mer (m)</translation>
    </message>
    <message>
        <source>ground</source>
        <translation>sol</translation>
    </message>
    <message>
        <source>height limit</source>
        <translation>hauteur max.</translation>
    </message>
    <message>
        <source>Terrain folder</source>
        <translation>Dossier du terrain</translation>
    </message>
    <message>
        <source>The folder of terrain tiles (N46E007.hgt, plain or zipped as .hgt.zip) and elevation models (.tif, .tiff, .vrt, .asc), for the heights above sea level and above ground; empty: the default folder, %1</source>
        <extracomment>%1 the default folder.</extracomment>
        <translation>Le dossier des dalles de terrain (N46E007.hgt, brutes ou compressées en .hgt.zip) et des modèles d&apos;élévation (.tif, .tiff, .vrt, .asc), pour les altitudes au-dessus de la mer et les hauteurs au-dessus du sol ; vide : le dossier par défaut, %1</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Choisir...</translation>
    </message>
    <message>
        <source>Choose the folder of terrain tiles</source>
        <translation>Choisir le dossier des dalles de terrain</translation>
    </message>
    <message>
        <source>%1 terrain tiles found</source>
        <extracomment>%1 the number of tile files in the terrain folder, 2 or more.</extracomment>
        <translation>%1 dalles de terrain trouvées</translation>
    </message>
    <message>
        <source>1 terrain tile found</source>
        <translation>1 dalle de terrain trouvée</translation>
    </message>
    <message>
        <source>no terrain tiles found</source>
        <translation>aucune dalle de terrain trouvée</translation>
    </message>
    <message>
        <source>no such folder</source>
        <translation>dossier introuvable</translation>
    </message>
    <message>
        <source>Takeoff elevation (m)</source>
        <translation>Altitude du décollage (m)</translation>
    </message>
    <message>
        <source>The takeoff point&apos;s height above sea level in metres (512.3); empty: the ground at waypoint 1 from the terrain tiles</source>
        <translation>L&apos;altitude du point de décollage au-dessus du niveau de la mer, en mètres (512.3) ; vide : le sol au point de passage 1 d&apos;après les dalles de terrain</translation>
    </message>
    <message>
        <source>from the terrain</source>
        <translation>d&apos;après le terrain</translation>
    </message>
    <message>
        <source>Height limit</source>
        <translation>Hauteur max.</translation>
    </message>
    <message>
        <source>The height above the ground beneath the route that the flight must stay within, 0 to 1000 m; 0 checks nothing</source>
        <translation>La hauteur au-dessus du sol que le vol ne doit pas dépasser, de 0 à 1000 m ; 0 : aucune vérification</translation>
    </message>
    <message>
        <source>no check</source>
        <translation>aucune vérification</translation>
    </message>
    <message>
        <source>Battery time</source>
        <translation>Autonomie batterie</translation>
    </message>
    <message>
        <source>A battery&apos;s flight time, 0 to 600 minutes, for the batteries the flight needs; 0: none</source>
        <translation>Le temps de vol d&apos;une batterie, de 0 à 600 minutes, pour compter les batteries nécessaires au vol ; 0 : aucun</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>GPX heights</source>
        <translation>Altitudes GPX</translation>
    </message>
    <message>
        <source>The GPX file&apos;s elevations: above the takeoff point, as the plan has them, or above sea level, the takeoff elevation added</source>
        <translation>Les altitudes du fichier GPX : au-dessus du point de décollage, comme dans le plan, ou au-dessus du niveau de la mer, l&apos;altitude du décollage ajoutée</translation>
    </message>
    <message>
        <source>above takeoff</source>
        <translation>au-dessus du décollage</translation>
    </message>
    <message>
        <source>above sea level</source>
        <translation>au-dessus du niveau de la mer</translation>
    </message>
    <message>
        <source>Also write KML</source>
        <translation>Écrire aussi un KML</translation>
    </message>
    <message>
        <source>Also write a KML file beside the GPX file, to see the flight in 3D in Google Earth or a GIS</source>
        <translation>Écrire aussi un fichier KML à côté du fichier GPX, pour voir le vol en 3D dans Google Earth ou un SIG</translation>
    </message>
    <message>
        <source>The takeoff elevation &quot;%1&quot; is not a number: type metres above sea level, or leave the field empty to take the ground at waypoint 1</source>
        <extracomment>%1 the takeoff elevation field&apos;s text.</extracomment>
        <translation>L&apos;altitude du décollage « %1 » n&apos;est pas un nombre : saisissez des mètres au-dessus du niveau de la mer, ou laissez le champ vide pour prendre le sol au point de passage 1</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Waypoints</source>
        <translation>Points de passage</translation>
    </message>
    <message>
        <source>JSON plan file</source>
        <translation>Plan de vol JSON</translation>
    </message>
    <message>
        <source>all files</source>
        <translation>tous les fichiers</translation>
    </message>
    <message>
        <source>Open existing file</source>
        <translation>Ouvrir un plan de vol</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>PNG picture</source>
        <translation>Image PNG</translation>
    </message>
    <message>
        <source>SVG picture</source>
        <translation>Image SVG</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Height above ground</source>
        <translation>Hauteur sol</translation>
    </message>
    <message>
        <source>The height above the ground that &quot;Follow terrain...&quot; keeps, 1 to 1000 m; 0: each waypoint&apos;s own altitude, read as its height above the ground</source>
        <translation>La hauteur au-dessus du sol que « Suivre le terrain... » maintient, de 1 à 1000 m ; 0 : l&apos;altitude propre de chaque point de passage, lue comme sa hauteur au-dessus du sol</translation>
    </message>
    <message>
        <source>each waypoint&apos;s own</source>
        <translation>celle de chaque point</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolérance</translation>
    </message>
    <message>
        <source>How far the new route may lie above or below the height to keep, 1 to 50 m; waypoints are added where it would stray farther</source>
        <translation>L&apos;écart permis au-dessus ou au-dessous de la hauteur à tenir, de 1 à 50 m ; des points de passage sont ajoutés là où la route s&apos;en écarterait davantage</translation>
    </message>
    <message>
        <source>&amp;Follow terrain...</source>
        <translation>Suivre le &amp;terrain...</translation>
    </message>
    <message>
        <source>Write a new plan that keeps the height above ground along the whole route, from the terrain tiles, and open it. The ground is only as good as the tiles (no trees, buildings or masts): check the new plan in the drone&apos;s app before flying it.</source>
        <translation>Écrire un nouveau plan qui garde la hauteur au-dessus du sol sur toute la route, d&apos;après les dalles de terrain, puis l&apos;ouvrir. Le sol n&apos;est pas plus exact que les dalles (ni arbres, ni bâtiments, ni pylônes) : vérifiez le nouveau plan dans l&apos;application du drone avant de le voler.</translation>
    </message>
    <message>
        <source>%1, %2 found</source>
        <extracomment>With elevation models in the folder: %1 the tiles (&quot;2 terrain tiles&quot;), %2 the models (&quot;1 elevation model&quot;); without tiles, %1 the models alone.</extracomment>
        <translation>%1, %2 trouvés</translation>
    </message>
    <message>
        <source>%1 found</source>
        <translation>%1 trouvés</translation>
    </message>
    <message>
        <source>%1 terrain tiles</source>
        <translation>%1 dalles de terrain</translation>
    </message>
    <message>
        <source>1 terrain tile</source>
        <translation>1 dalle de terrain</translation>
    </message>
    <message>
        <source>%1 elevation models</source>
        <translation>%1 modèles d&apos;élévation</translation>
    </message>
    <message>
        <source>1 elevation model</source>
        <translation>1 modèle d&apos;élévation</translation>
    </message>
</context>
</TS>
