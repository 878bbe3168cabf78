<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Tiles" tilewidth="16" tileheight="16" tilecount="4" columns="4">
 <image source="Tiles.png" width="64" height="16"/>
 <tile id="0" type="Floor"/>
 <tile id="1" type="Wall"/>
 <tile id="2" type="Spike"/>
 <tile id="3" type="Win"/>
</tileset>
