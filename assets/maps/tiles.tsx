<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="tiles" tilewidth="32" tileheight="32" tilecount="288" columns="16">
 <image source="tiles.png" width="512" height="576"/>
  <tile id="0" type="top_left">
   <properties>
    <property name="name" value="grass_top_left"/>
   </properties>
  </tile>
  <tile id="1" type="top">
   <properties>
    <property name="name" value="grass_top"/>
   </properties>
  </tile>
  <tile id="2" type="top_right">
   <properties>
    <property name="name" value="grass_top_right"/>
   </properties>
  </tile>
  <tile id="3" type="column_top">
   <properties>
    <property name="name" value="grass_column_top"/>
   </properties>
  </tile>
  <tile id="4" type="left">
   <properties>
    <property name="name" value="grass_left"/>
   </properties>
  </tile>
  <tile id="5" type="fill">
   <properties>
    <property name="name" value="grass_fill"/>
   </properties>
  </tile>
  <tile id="6" type="right">
   <properties>
    <property name="name" value="grass_right"/>
   </properties>
  </tile>
  <tile id="7" type="column">
   <properties>
    <property name="name" value="grass_column"/>
   </properties>
  </tile>
  <tile id="8" type="bottom_left">
   <properties>
    <property name="name" value="grass_bottom_left"/>
   </properties>
  </tile>
  <tile id="9" type="bottom">
   <properties>
    <property name="name" value="grass_bottom"/>
   </properties>
  </tile>
  <tile id="10" type="bottom_right">
   <properties>
    <property name="name" value="grass_bottom_right"/>
   </properties>
  </tile>
  <tile id="11" type="column_bottom">
   <properties>
    <property name="name" value="grass_column_bottom"/>
   </properties>
  </tile>
  <tile id="12" type="inner_left">
   <properties>
    <property name="name" value="grass_inner_left"/>
   </properties>
  </tile>
  <tile id="13" type="inner_right">
   <properties>
    <property name="name" value="grass_inner_right"/>
   </properties>
  </tile>
  <tile id="14" type="slope_up">
   <properties>
    <property name="name" value="grass_slope_up"/>
   </properties>
  </tile>
  <tile id="15" type="slope_down">
   <properties>
    <property name="name" value="grass_slope_down"/>
   </properties>
  </tile>
  <tile id="16" type="platform_left">
   <properties>
    <property name="name" value="grass_platform_left"/>
   </properties>
  </tile>
  <tile id="17" type="platform_mid">
   <properties>
    <property name="name" value="grass_platform_mid"/>
   </properties>
  </tile>
  <tile id="18" type="platform_right">
   <properties>
    <property name="name" value="grass_platform_right"/>
   </properties>
  </tile>
  <tile id="19" type="platform_single">
   <properties>
    <property name="name" value="grass_platform_single"/>
   </properties>
  </tile>
  <tile id="20" type="bush_left">
   <properties>
    <property name="name" value="grass_bush_left"/>
   </properties>
  </tile>
  <tile id="21" type="bush_right">
   <properties>
    <property name="name" value="grass_bush_right"/>
   </properties>
  </tile>
  <tile id="22" type="bush_small">
   <properties>
    <property name="name" value="grass_bush_small"/>
   </properties>
  </tile>
  <tile id="23" type="fence_left">
   <properties>
    <property name="name" value="grass_fence_left"/>
   </properties>
  </tile>
  <tile id="24" type="fence_mid">
   <properties>
    <property name="name" value="grass_fence_mid"/>
   </properties>
  </tile>
  <tile id="25" type="fence_right">
   <properties>
    <property name="name" value="grass_fence_right"/>
   </properties>
  </tile>
  <tile id="26" type="flower_a">
   <properties>
    <property name="name" value="grass_flower_a"/>
   </properties>
  </tile>
  <tile id="27" type="flower_b">
   <properties>
    <property name="name" value="grass_flower_b"/>
   </properties>
  </tile>
  <tile id="28" type="sign">
   <properties>
    <property name="name" value="grass_sign"/>
   </properties>
  </tile>
  <tile id="29" type="rock">
   <properties>
    <property name="name" value="grass_rock"/>
   </properties>
  </tile>
  <tile id="30" type="tuft">
   <properties>
    <property name="name" value="grass_tuft"/>
   </properties>
  </tile>
  <tile id="31" type="special">
   <properties>
    <property name="name" value="grass_special"/>
   </properties>
  </tile>
  <tile id="32" type="top_left">
   <properties>
    <property name="name" value="desert_top_left"/>
   </properties>
  </tile>
  <tile id="33" type="top">
   <properties>
    <property name="name" value="desert_top"/>
   </properties>
  </tile>
  <tile id="34" type="top_right">
   <properties>
    <property name="name" value="desert_top_right"/>
   </properties>
  </tile>
  <tile id="35" type="column_top">
   <properties>
    <property name="name" value="desert_column_top"/>
   </properties>
  </tile>
  <tile id="36" type="left">
   <properties>
    <property name="name" value="desert_left"/>
   </properties>
  </tile>
  <tile id="37" type="fill">
   <properties>
    <property name="name" value="desert_fill"/>
   </properties>
  </tile>
  <tile id="38" type="right">
   <properties>
    <property name="name" value="desert_right"/>
   </properties>
  </tile>
  <tile id="39" type="column">
   <properties>
    <property name="name" value="desert_column"/>
   </properties>
  </tile>
  <tile id="40" type="bottom_left">
   <properties>
    <property name="name" value="desert_bottom_left"/>
   </properties>
  </tile>
  <tile id="41" type="bottom">
   <properties>
    <property name="name" value="desert_bottom"/>
   </properties>
  </tile>
  <tile id="42" type="bottom_right">
   <properties>
    <property name="name" value="desert_bottom_right"/>
   </properties>
  </tile>
  <tile id="43" type="column_bottom">
   <properties>
    <property name="name" value="desert_column_bottom"/>
   </properties>
  </tile>
  <tile id="44" type="inner_left">
   <properties>
    <property name="name" value="desert_inner_left"/>
   </properties>
  </tile>
  <tile id="45" type="inner_right">
   <properties>
    <property name="name" value="desert_inner_right"/>
   </properties>
  </tile>
  <tile id="46" type="slope_up">
   <properties>
    <property name="name" value="desert_slope_up"/>
   </properties>
  </tile>
  <tile id="47" type="slope_down">
   <properties>
    <property name="name" value="desert_slope_down"/>
   </properties>
  </tile>
  <tile id="48" type="platform_left">
   <properties>
    <property name="name" value="desert_platform_left"/>
   </properties>
  </tile>
  <tile id="49" type="platform_mid">
   <properties>
    <property name="name" value="desert_platform_mid"/>
   </properties>
  </tile>
  <tile id="50" type="platform_right">
   <properties>
    <property name="name" value="desert_platform_right"/>
   </properties>
  </tile>
  <tile id="51" type="platform_single">
   <properties>
    <property name="name" value="desert_platform_single"/>
   </properties>
  </tile>
  <tile id="52" type="bush_left">
   <properties>
    <property name="name" value="desert_bush_left"/>
   </properties>
  </tile>
  <tile id="53" type="bush_right">
   <properties>
    <property name="name" value="desert_bush_right"/>
   </properties>
  </tile>
  <tile id="54" type="bush_small">
   <properties>
    <property name="name" value="desert_bush_small"/>
   </properties>
  </tile>
  <tile id="55" type="fence_left">
   <properties>
    <property name="name" value="desert_fence_left"/>
   </properties>
  </tile>
  <tile id="56" type="fence_mid">
   <properties>
    <property name="name" value="desert_fence_mid"/>
   </properties>
  </tile>
  <tile id="57" type="fence_right">
   <properties>
    <property name="name" value="desert_fence_right"/>
   </properties>
  </tile>
  <tile id="58" type="flower_a">
   <properties>
    <property name="name" value="desert_flower_a"/>
   </properties>
  </tile>
  <tile id="59" type="flower_b">
   <properties>
    <property name="name" value="desert_flower_b"/>
   </properties>
  </tile>
  <tile id="60" type="sign">
   <properties>
    <property name="name" value="desert_sign"/>
   </properties>
  </tile>
  <tile id="61" type="rock">
   <properties>
    <property name="name" value="desert_rock"/>
   </properties>
  </tile>
  <tile id="62" type="tuft">
   <properties>
    <property name="name" value="desert_tuft"/>
   </properties>
  </tile>
  <tile id="63" type="special">
   <properties>
    <property name="name" value="desert_special"/>
   </properties>
  </tile>
  <tile id="64" type="top_left">
   <properties>
    <property name="name" value="snow_top_left"/>
   </properties>
  </tile>
  <tile id="65" type="top">
   <properties>
    <property name="name" value="snow_top"/>
   </properties>
  </tile>
  <tile id="66" type="top_right">
   <properties>
    <property name="name" value="snow_top_right"/>
   </properties>
  </tile>
  <tile id="67" type="column_top">
   <properties>
    <property name="name" value="snow_column_top"/>
   </properties>
  </tile>
  <tile id="68" type="left">
   <properties>
    <property name="name" value="snow_left"/>
   </properties>
  </tile>
  <tile id="69" type="fill">
   <properties>
    <property name="name" value="snow_fill"/>
   </properties>
  </tile>
  <tile id="70" type="right">
   <properties>
    <property name="name" value="snow_right"/>
   </properties>
  </tile>
  <tile id="71" type="column">
   <properties>
    <property name="name" value="snow_column"/>
   </properties>
  </tile>
  <tile id="72" type="bottom_left">
   <properties>
    <property name="name" value="snow_bottom_left"/>
   </properties>
  </tile>
  <tile id="73" type="bottom">
   <properties>
    <property name="name" value="snow_bottom"/>
   </properties>
  </tile>
  <tile id="74" type="bottom_right">
   <properties>
    <property name="name" value="snow_bottom_right"/>
   </properties>
  </tile>
  <tile id="75" type="column_bottom">
   <properties>
    <property name="name" value="snow_column_bottom"/>
   </properties>
  </tile>
  <tile id="76" type="inner_left">
   <properties>
    <property name="name" value="snow_inner_left"/>
   </properties>
  </tile>
  <tile id="77" type="inner_right">
   <properties>
    <property name="name" value="snow_inner_right"/>
   </properties>
  </tile>
  <tile id="78" type="slope_up">
   <properties>
    <property name="name" value="snow_slope_up"/>
   </properties>
  </tile>
  <tile id="79" type="slope_down">
   <properties>
    <property name="name" value="snow_slope_down"/>
   </properties>
  </tile>
  <tile id="80" type="platform_left">
   <properties>
    <property name="name" value="snow_platform_left"/>
   </properties>
  </tile>
  <tile id="81" type="platform_mid">
   <properties>
    <property name="name" value="snow_platform_mid"/>
   </properties>
  </tile>
  <tile id="82" type="platform_right">
   <properties>
    <property name="name" value="snow_platform_right"/>
   </properties>
  </tile>
  <tile id="83" type="platform_single">
   <properties>
    <property name="name" value="snow_platform_single"/>
   </properties>
  </tile>
  <tile id="84" type="bush_left">
   <properties>
    <property name="name" value="snow_bush_left"/>
   </properties>
  </tile>
  <tile id="85" type="bush_right">
   <properties>
    <property name="name" value="snow_bush_right"/>
   </properties>
  </tile>
  <tile id="86" type="bush_small">
   <properties>
    <property name="name" value="snow_bush_small"/>
   </properties>
  </tile>
  <tile id="87" type="fence_left">
   <properties>
    <property name="name" value="snow_fence_left"/>
   </properties>
  </tile>
  <tile id="88" type="fence_mid">
   <properties>
    <property name="name" value="snow_fence_mid"/>
   </properties>
  </tile>
  <tile id="89" type="fence_right">
   <properties>
    <property name="name" value="snow_fence_right"/>
   </properties>
  </tile>
  <tile id="90" type="flower_a">
   <properties>
    <property name="name" value="snow_flower_a"/>
   </properties>
  </tile>
  <tile id="91" type="flower_b">
   <properties>
    <property name="name" value="snow_flower_b"/>
   </properties>
  </tile>
  <tile id="92" type="sign">
   <properties>
    <property name="name" value="snow_sign"/>
   </properties>
  </tile>
  <tile id="93" type="rock">
   <properties>
    <property name="name" value="snow_rock"/>
   </properties>
  </tile>
  <tile id="94" type="tuft">
   <properties>
    <property name="name" value="snow_tuft"/>
   </properties>
  </tile>
  <tile id="95" type="special">
   <properties>
    <property name="name" value="snow_special"/>
   </properties>
  </tile>
  <tile id="96" type="top_left">
   <properties>
    <property name="name" value="lava_top_left"/>
   </properties>
  </tile>
  <tile id="97" type="top">
   <properties>
    <property name="name" value="lava_top"/>
   </properties>
  </tile>
  <tile id="98" type="top_right">
   <properties>
    <property name="name" value="lava_top_right"/>
   </properties>
  </tile>
  <tile id="99" type="column_top">
   <properties>
    <property name="name" value="lava_column_top"/>
   </properties>
  </tile>
  <tile id="100" type="left">
   <properties>
    <property name="name" value="lava_left"/>
   </properties>
  </tile>
  <tile id="101" type="fill">
   <properties>
    <property name="name" value="lava_fill"/>
   </properties>
  </tile>
  <tile id="102" type="right">
   <properties>
    <property name="name" value="lava_right"/>
   </properties>
  </tile>
  <tile id="103" type="column">
   <properties>
    <property name="name" value="lava_column"/>
   </properties>
  </tile>
  <tile id="104" type="bottom_left">
   <properties>
    <property name="name" value="lava_bottom_left"/>
   </properties>
  </tile>
  <tile id="105" type="bottom">
   <properties>
    <property name="name" value="lava_bottom"/>
   </properties>
  </tile>
  <tile id="106" type="bottom_right">
   <properties>
    <property name="name" value="lava_bottom_right"/>
   </properties>
  </tile>
  <tile id="107" type="column_bottom">
   <properties>
    <property name="name" value="lava_column_bottom"/>
   </properties>
  </tile>
  <tile id="108" type="inner_left">
   <properties>
    <property name="name" value="lava_inner_left"/>
   </properties>
  </tile>
  <tile id="109" type="inner_right">
   <properties>
    <property name="name" value="lava_inner_right"/>
   </properties>
  </tile>
  <tile id="110" type="slope_up">
   <properties>
    <property name="name" value="lava_slope_up"/>
   </properties>
  </tile>
  <tile id="111" type="slope_down">
   <properties>
    <property name="name" value="lava_slope_down"/>
   </properties>
  </tile>
  <tile id="112" type="platform_left">
   <properties>
    <property name="name" value="lava_platform_left"/>
   </properties>
  </tile>
  <tile id="113" type="platform_mid">
   <properties>
    <property name="name" value="lava_platform_mid"/>
   </properties>
  </tile>
  <tile id="114" type="platform_right">
   <properties>
    <property name="name" value="lava_platform_right"/>
   </properties>
  </tile>
  <tile id="115" type="platform_single">
   <properties>
    <property name="name" value="lava_platform_single"/>
   </properties>
  </tile>
  <tile id="116" type="bush_left">
   <properties>
    <property name="name" value="lava_bush_left"/>
   </properties>
  </tile>
  <tile id="117" type="bush_right">
   <properties>
    <property name="name" value="lava_bush_right"/>
   </properties>
  </tile>
  <tile id="118" type="bush_small">
   <properties>
    <property name="name" value="lava_bush_small"/>
   </properties>
  </tile>
  <tile id="119" type="fence_left">
   <properties>
    <property name="name" value="lava_fence_left"/>
   </properties>
  </tile>
  <tile id="120" type="fence_mid">
   <properties>
    <property name="name" value="lava_fence_mid"/>
   </properties>
  </tile>
  <tile id="121" type="fence_right">
   <properties>
    <property name="name" value="lava_fence_right"/>
   </properties>
  </tile>
  <tile id="122" type="flower_a">
   <properties>
    <property name="name" value="lava_flower_a"/>
   </properties>
  </tile>
  <tile id="123" type="flower_b">
   <properties>
    <property name="name" value="lava_flower_b"/>
   </properties>
  </tile>
  <tile id="124" type="sign">
   <properties>
    <property name="name" value="lava_sign"/>
   </properties>
  </tile>
  <tile id="125" type="rock">
   <properties>
    <property name="name" value="lava_rock"/>
   </properties>
  </tile>
  <tile id="126" type="tuft">
   <properties>
    <property name="name" value="lava_tuft"/>
   </properties>
  </tile>
  <tile id="127" type="special">
   <properties>
    <property name="name" value="lava_special"/>
   </properties>
  </tile>
  <tile id="128" type="top_left">
   <properties>
    <property name="name" value="castle_top_left"/>
   </properties>
  </tile>
  <tile id="129" type="top">
   <properties>
    <property name="name" value="castle_top"/>
   </properties>
  </tile>
  <tile id="130" type="top_right">
   <properties>
    <property name="name" value="castle_top_right"/>
   </properties>
  </tile>
  <tile id="131" type="column_top">
   <properties>
    <property name="name" value="castle_column_top"/>
   </properties>
  </tile>
  <tile id="132" type="left">
   <properties>
    <property name="name" value="castle_left"/>
   </properties>
  </tile>
  <tile id="133" type="fill">
   <properties>
    <property name="name" value="castle_fill"/>
   </properties>
  </tile>
  <tile id="134" type="right">
   <properties>
    <property name="name" value="castle_right"/>
   </properties>
  </tile>
  <tile id="135" type="column">
   <properties>
    <property name="name" value="castle_column"/>
   </properties>
  </tile>
  <tile id="136" type="bottom_left">
   <properties>
    <property name="name" value="castle_bottom_left"/>
   </properties>
  </tile>
  <tile id="137" type="bottom">
   <properties>
    <property name="name" value="castle_bottom"/>
   </properties>
  </tile>
  <tile id="138" type="bottom_right">
   <properties>
    <property name="name" value="castle_bottom_right"/>
   </properties>
  </tile>
  <tile id="139" type="column_bottom">
   <properties>
    <property name="name" value="castle_column_bottom"/>
   </properties>
  </tile>
  <tile id="140" type="inner_left">
   <properties>
    <property name="name" value="castle_inner_left"/>
   </properties>
  </tile>
  <tile id="141" type="inner_right">
   <properties>
    <property name="name" value="castle_inner_right"/>
   </properties>
  </tile>
  <tile id="142" type="slope_up">
   <properties>
    <property name="name" value="castle_slope_up"/>
   </properties>
  </tile>
  <tile id="143" type="slope_down">
   <properties>
    <property name="name" value="castle_slope_down"/>
   </properties>
  </tile>
  <tile id="144" type="platform_left">
   <properties>
    <property name="name" value="castle_platform_left"/>
   </properties>
  </tile>
  <tile id="145" type="platform_mid">
   <properties>
    <property name="name" value="castle_platform_mid"/>
   </properties>
  </tile>
  <tile id="146" type="platform_right">
   <properties>
    <property name="name" value="castle_platform_right"/>
   </properties>
  </tile>
  <tile id="147" type="platform_single">
   <properties>
    <property name="name" value="castle_platform_single"/>
   </properties>
  </tile>
  <tile id="148" type="bush_left">
   <properties>
    <property name="name" value="castle_bush_left"/>
   </properties>
  </tile>
  <tile id="149" type="bush_right">
   <properties>
    <property name="name" value="castle_bush_right"/>
   </properties>
  </tile>
  <tile id="150" type="bush_small">
   <properties>
    <property name="name" value="castle_bush_small"/>
   </properties>
  </tile>
  <tile id="151" type="fence_left">
   <properties>
    <property name="name" value="castle_fence_left"/>
   </properties>
  </tile>
  <tile id="152" type="fence_mid">
   <properties>
    <property name="name" value="castle_fence_mid"/>
   </properties>
  </tile>
  <tile id="153" type="fence_right">
   <properties>
    <property name="name" value="castle_fence_right"/>
   </properties>
  </tile>
  <tile id="154" type="flower_a">
   <properties>
    <property name="name" value="castle_flower_a"/>
   </properties>
  </tile>
  <tile id="155" type="flower_b">
   <properties>
    <property name="name" value="castle_flower_b"/>
   </properties>
  </tile>
  <tile id="156" type="sign">
   <properties>
    <property name="name" value="castle_sign"/>
   </properties>
  </tile>
  <tile id="157" type="rock">
   <properties>
    <property name="name" value="castle_rock"/>
   </properties>
  </tile>
  <tile id="158" type="tuft">
   <properties>
    <property name="name" value="castle_tuft"/>
   </properties>
  </tile>
  <tile id="159" type="special">
   <properties>
    <property name="name" value="castle_special"/>
   </properties>
  </tile>
  <tile id="160" type="top_left">
   <properties>
    <property name="name" value="cave_top_left"/>
   </properties>
  </tile>
  <tile id="161" type="top">
   <properties>
    <property name="name" value="cave_top"/>
   </properties>
  </tile>
  <tile id="162" type="top_right">
   <properties>
    <property name="name" value="cave_top_right"/>
   </properties>
  </tile>
  <tile id="163" type="column_top">
   <properties>
    <property name="name" value="cave_column_top"/>
   </properties>
  </tile>
  <tile id="164" type="left">
   <properties>
    <property name="name" value="cave_left"/>
   </properties>
  </tile>
  <tile id="165" type="fill">
   <properties>
    <property name="name" value="cave_fill"/>
   </properties>
  </tile>
  <tile id="166" type="right">
   <properties>
    <property name="name" value="cave_right"/>
   </properties>
  </tile>
  <tile id="167" type="column">
   <properties>
    <property name="name" value="cave_column"/>
   </properties>
  </tile>
  <tile id="168" type="bottom_left">
   <properties>
    <property name="name" value="cave_bottom_left"/>
   </properties>
  </tile>
  <tile id="169" type="bottom">
   <properties>
    <property name="name" value="cave_bottom"/>
   </properties>
  </tile>
  <tile id="170" type="bottom_right">
   <properties>
    <property name="name" value="cave_bottom_right"/>
   </properties>
  </tile>
  <tile id="171" type="column_bottom">
   <properties>
    <property name="name" value="cave_column_bottom"/>
   </properties>
  </tile>
  <tile id="172" type="inner_left">
   <properties>
    <property name="name" value="cave_inner_left"/>
   </properties>
  </tile>
  <tile id="173" type="inner_right">
   <properties>
    <property name="name" value="cave_inner_right"/>
   </properties>
  </tile>
  <tile id="174" type="slope_up">
   <properties>
    <property name="name" value="cave_slope_up"/>
   </properties>
  </tile>
  <tile id="175" type="slope_down">
   <properties>
    <property name="name" value="cave_slope_down"/>
   </properties>
  </tile>
  <tile id="176" type="platform_left">
   <properties>
    <property name="name" value="cave_platform_left"/>
   </properties>
  </tile>
  <tile id="177" type="platform_mid">
   <properties>
    <property name="name" value="cave_platform_mid"/>
   </properties>
  </tile>
  <tile id="178" type="platform_right">
   <properties>
    <property name="name" value="cave_platform_right"/>
   </properties>
  </tile>
  <tile id="179" type="platform_single">
   <properties>
    <property name="name" value="cave_platform_single"/>
   </properties>
  </tile>
  <tile id="180" type="bush_left">
   <properties>
    <property name="name" value="cave_bush_left"/>
   </properties>
  </tile>
  <tile id="181" type="bush_right">
   <properties>
    <property name="name" value="cave_bush_right"/>
   </properties>
  </tile>
  <tile id="182" type="bush_small">
   <properties>
    <property name="name" value="cave_bush_small"/>
   </properties>
  </tile>
  <tile id="183" type="fence_left">
   <properties>
    <property name="name" value="cave_fence_left"/>
   </properties>
  </tile>
  <tile id="184" type="fence_mid">
   <properties>
    <property name="name" value="cave_fence_mid"/>
   </properties>
  </tile>
  <tile id="185" type="fence_right">
   <properties>
    <property name="name" value="cave_fence_right"/>
   </properties>
  </tile>
  <tile id="186" type="flower_a">
   <properties>
    <property name="name" value="cave_flower_a"/>
   </properties>
  </tile>
  <tile id="187" type="flower_b">
   <properties>
    <property name="name" value="cave_flower_b"/>
   </properties>
  </tile>
  <tile id="188" type="sign">
   <properties>
    <property name="name" value="cave_sign"/>
   </properties>
  </tile>
  <tile id="189" type="rock">
   <properties>
    <property name="name" value="cave_rock"/>
   </properties>
  </tile>
  <tile id="190" type="tuft">
   <properties>
    <property name="name" value="cave_tuft"/>
   </properties>
  </tile>
  <tile id="191" type="special">
   <properties>
    <property name="name" value="cave_special"/>
   </properties>
  </tile>
  <tile id="192" type="top_left">
   <properties>
    <property name="name" value="water_top_left"/>
   </properties>
  </tile>
  <tile id="193" type="top">
   <properties>
    <property name="name" value="water_top"/>
   </properties>
  </tile>
  <tile id="194" type="top_right">
   <properties>
    <property name="name" value="water_top_right"/>
   </properties>
  </tile>
  <tile id="195" type="column_top">
   <properties>
    <property name="name" value="water_column_top"/>
   </properties>
  </tile>
  <tile id="196" type="left">
   <properties>
    <property name="name" value="water_left"/>
   </properties>
  </tile>
  <tile id="197" type="fill">
   <properties>
    <property name="name" value="water_fill"/>
   </properties>
  </tile>
  <tile id="198" type="right">
   <properties>
    <property name="name" value="water_right"/>
   </properties>
  </tile>
  <tile id="199" type="column">
   <properties>
    <property name="name" value="water_column"/>
   </properties>
  </tile>
  <tile id="200" type="bottom_left">
   <properties>
    <property name="name" value="water_bottom_left"/>
   </properties>
  </tile>
  <tile id="201" type="bottom">
   <properties>
    <property name="name" value="water_bottom"/>
   </properties>
  </tile>
  <tile id="202" type="bottom_right">
   <properties>
    <property name="name" value="water_bottom_right"/>
   </properties>
  </tile>
  <tile id="203" type="column_bottom">
   <properties>
    <property name="name" value="water_column_bottom"/>
   </properties>
  </tile>
  <tile id="204" type="inner_left">
   <properties>
    <property name="name" value="water_inner_left"/>
   </properties>
  </tile>
  <tile id="205" type="inner_right">
   <properties>
    <property name="name" value="water_inner_right"/>
   </properties>
  </tile>
  <tile id="206" type="slope_up">
   <properties>
    <property name="name" value="water_slope_up"/>
   </properties>
  </tile>
  <tile id="207" type="slope_down">
   <properties>
    <property name="name" value="water_slope_down"/>
   </properties>
  </tile>
  <tile id="208" type="platform_left">
   <properties>
    <property name="name" value="water_platform_left"/>
   </properties>
  </tile>
  <tile id="209" type="platform_mid">
   <properties>
    <property name="name" value="water_platform_mid"/>
   </properties>
  </tile>
  <tile id="210" type="platform_right">
   <properties>
    <property name="name" value="water_platform_right"/>
   </properties>
  </tile>
  <tile id="211" type="platform_single">
   <properties>
    <property name="name" value="water_platform_single"/>
   </properties>
  </tile>
  <tile id="212" type="bush_left">
   <properties>
    <property name="name" value="water_bush_left"/>
   </properties>
  </tile>
  <tile id="213" type="bush_right">
   <properties>
    <property name="name" value="water_bush_right"/>
   </properties>
  </tile>
  <tile id="214" type="bush_small">
   <properties>
    <property name="name" value="water_bush_small"/>
   </properties>
  </tile>
  <tile id="215" type="fence_left">
   <properties>
    <property name="name" value="water_fence_left"/>
   </properties>
  </tile>
  <tile id="216" type="fence_mid">
   <properties>
    <property name="name" value="water_fence_mid"/>
   </properties>
  </tile>
  <tile id="217" type="fence_right">
   <properties>
    <property name="name" value="water_fence_right"/>
   </properties>
  </tile>
  <tile id="218" type="flower_a">
   <properties>
    <property name="name" value="water_flower_a"/>
   </properties>
  </tile>
  <tile id="219" type="flower_b">
   <properties>
    <property name="name" value="water_flower_b"/>
   </properties>
  </tile>
  <tile id="220" type="sign">
   <properties>
    <property name="name" value="water_sign"/>
   </properties>
  </tile>
  <tile id="221" type="rock">
   <properties>
    <property name="name" value="water_rock"/>
   </properties>
  </tile>
  <tile id="222" type="tuft">
   <properties>
    <property name="name" value="water_tuft"/>
   </properties>
  </tile>
  <tile id="223" type="special">
   <properties>
    <property name="name" value="water_special"/>
   </properties>
  </tile>
  <tile id="224" type="top_left">
   <properties>
    <property name="name" value="clouds_top_left"/>
   </properties>
  </tile>
  <tile id="225" type="top">
   <properties>
    <property name="name" value="clouds_top"/>
   </properties>
  </tile>
  <tile id="226" type="top_right">
   <properties>
    <property name="name" value="clouds_top_right"/>
   </properties>
  </tile>
  <tile id="227" type="column_top">
   <properties>
    <property name="name" value="clouds_column_top"/>
   </properties>
  </tile>
  <tile id="228" type="left">
   <properties>
    <property name="name" value="clouds_left"/>
   </properties>
  </tile>
  <tile id="229" type="fill">
   <properties>
    <property name="name" value="clouds_fill"/>
   </properties>
  </tile>
  <tile id="230" type="right">
   <properties>
    <property name="name" value="clouds_right"/>
   </properties>
  </tile>
  <tile id="231" type="column">
   <properties>
    <property name="name" value="clouds_column"/>
   </properties>
  </tile>
  <tile id="232" type="bottom_left">
   <properties>
    <property name="name" value="clouds_bottom_left"/>
   </properties>
  </tile>
  <tile id="233" type="bottom">
   <properties>
    <property name="name" value="clouds_bottom"/>
   </properties>
  </tile>
  <tile id="234" type="bottom_right">
   <properties>
    <property name="name" value="clouds_bottom_right"/>
   </properties>
  </tile>
  <tile id="235" type="column_bottom">
   <properties>
    <property name="name" value="clouds_column_bottom"/>
   </properties>
  </tile>
  <tile id="236" type="inner_left">
   <properties>
    <property name="name" value="clouds_inner_left"/>
   </properties>
  </tile>
  <tile id="237" type="inner_right">
   <properties>
    <property name="name" value="clouds_inner_right"/>
   </properties>
  </tile>
  <tile id="238" type="slope_up">
   <properties>
    <property name="name" value="clouds_slope_up"/>
   </properties>
  </tile>
  <tile id="239" type="slope_down">
   <properties>
    <property name="name" value="clouds_slope_down"/>
   </properties>
  </tile>
  <tile id="240" type="platform_left">
   <properties>
    <property name="name" value="clouds_platform_left"/>
   </properties>
  </tile>
  <tile id="241" type="platform_mid">
   <properties>
    <property name="name" value="clouds_platform_mid"/>
   </properties>
  </tile>
  <tile id="242" type="platform_right">
   <properties>
    <property name="name" value="clouds_platform_right"/>
   </properties>
  </tile>
  <tile id="243" type="platform_single">
   <properties>
    <property name="name" value="clouds_platform_single"/>
   </properties>
  </tile>
  <tile id="244" type="bush_left">
   <properties>
    <property name="name" value="clouds_bush_left"/>
   </properties>
  </tile>
  <tile id="245" type="bush_right">
   <properties>
    <property name="name" value="clouds_bush_right"/>
   </properties>
  </tile>
  <tile id="246" type="bush_small">
   <properties>
    <property name="name" value="clouds_bush_small"/>
   </properties>
  </tile>
  <tile id="247" type="fence_left">
   <properties>
    <property name="name" value="clouds_fence_left"/>
   </properties>
  </tile>
  <tile id="248" type="fence_mid">
   <properties>
    <property name="name" value="clouds_fence_mid"/>
   </properties>
  </tile>
  <tile id="249" type="fence_right">
   <properties>
    <property name="name" value="clouds_fence_right"/>
   </properties>
  </tile>
  <tile id="250" type="flower_a">
   <properties>
    <property name="name" value="clouds_flower_a"/>
   </properties>
  </tile>
  <tile id="251" type="flower_b">
   <properties>
    <property name="name" value="clouds_flower_b"/>
   </properties>
  </tile>
  <tile id="252" type="sign">
   <properties>
    <property name="name" value="clouds_sign"/>
   </properties>
  </tile>
  <tile id="253" type="rock">
   <properties>
    <property name="name" value="clouds_rock"/>
   </properties>
  </tile>
  <tile id="254" type="tuft">
   <properties>
    <property name="name" value="clouds_tuft"/>
   </properties>
  </tile>
  <tile id="255" type="special">
   <properties>
    <property name="name" value="clouds_special"/>
   </properties>
  </tile>
  <tile id="256" type="spikes">
   <properties>
    <property name="name" value="grass_spikes"/>
   </properties>
  </tile>
  <tile id="257" type="spikes_hanging">
   <properties>
    <property name="name" value="grass_spikes_hanging"/>
   </properties>
  </tile>
  <tile id="258" type="spikes_right">
   <properties>
    <property name="name" value="grass_spikes_right"/>
   </properties>
  </tile>
  <tile id="259" type="spikes_left">
   <properties>
    <property name="name" value="grass_spikes_left"/>
   </properties>
  </tile>
  <tile id="260" type="spikes">
   <properties>
    <property name="name" value="desert_spikes"/>
   </properties>
  </tile>
  <tile id="261" type="spikes_hanging">
   <properties>
    <property name="name" value="desert_spikes_hanging"/>
   </properties>
  </tile>
  <tile id="262" type="spikes_right">
   <properties>
    <property name="name" value="desert_spikes_right"/>
   </properties>
  </tile>
  <tile id="263" type="spikes_left">
   <properties>
    <property name="name" value="desert_spikes_left"/>
   </properties>
  </tile>
  <tile id="264" type="spikes">
   <properties>
    <property name="name" value="snow_spikes"/>
   </properties>
  </tile>
  <tile id="265" type="spikes_hanging">
   <properties>
    <property name="name" value="snow_spikes_hanging"/>
   </properties>
  </tile>
  <tile id="266" type="spikes_right">
   <properties>
    <property name="name" value="snow_spikes_right"/>
   </properties>
  </tile>
  <tile id="267" type="spikes_left">
   <properties>
    <property name="name" value="snow_spikes_left"/>
   </properties>
  </tile>
  <tile id="268" type="spikes">
   <properties>
    <property name="name" value="lava_spikes"/>
   </properties>
  </tile>
  <tile id="269" type="spikes_hanging">
   <properties>
    <property name="name" value="lava_spikes_hanging"/>
   </properties>
  </tile>
  <tile id="270" type="spikes_right">
   <properties>
    <property name="name" value="lava_spikes_right"/>
   </properties>
  </tile>
  <tile id="271" type="spikes_left">
   <properties>
    <property name="name" value="lava_spikes_left"/>
   </properties>
  </tile>
  <tile id="272" type="spikes">
   <properties>
    <property name="name" value="castle_spikes"/>
   </properties>
  </tile>
  <tile id="273" type="spikes_hanging">
   <properties>
    <property name="name" value="castle_spikes_hanging"/>
   </properties>
  </tile>
  <tile id="274" type="spikes_right">
   <properties>
    <property name="name" value="castle_spikes_right"/>
   </properties>
  </tile>
  <tile id="275" type="spikes_left">
   <properties>
    <property name="name" value="castle_spikes_left"/>
   </properties>
  </tile>
  <tile id="276" type="spikes">
   <properties>
    <property name="name" value="cave_spikes"/>
   </properties>
  </tile>
  <tile id="277" type="spikes_hanging">
   <properties>
    <property name="name" value="cave_spikes_hanging"/>
   </properties>
  </tile>
  <tile id="278" type="spikes_right">
   <properties>
    <property name="name" value="cave_spikes_right"/>
   </properties>
  </tile>
  <tile id="279" type="spikes_left">
   <properties>
    <property name="name" value="cave_spikes_left"/>
   </properties>
  </tile>
  <tile id="280" type="spikes">
   <properties>
    <property name="name" value="water_spikes"/>
   </properties>
  </tile>
  <tile id="281" type="spikes_hanging">
   <properties>
    <property name="name" value="water_spikes_hanging"/>
   </properties>
  </tile>
  <tile id="282" type="spikes_right">
   <properties>
    <property name="name" value="water_spikes_right"/>
   </properties>
  </tile>
  <tile id="283" type="spikes_left">
   <properties>
    <property name="name" value="water_spikes_left"/>
   </properties>
  </tile>
  <tile id="284" type="spikes">
   <properties>
    <property name="name" value="clouds_spikes"/>
   </properties>
  </tile>
  <tile id="285" type="spikes_hanging">
   <properties>
    <property name="name" value="clouds_spikes_hanging"/>
   </properties>
  </tile>
  <tile id="286" type="spikes_right">
   <properties>
    <property name="name" value="clouds_spikes_right"/>
   </properties>
  </tile>
  <tile id="287" type="spikes_left">
   <properties>
    <property name="name" value="clouds_spikes_left"/>
   </properties>
  </tile>
</tileset>
