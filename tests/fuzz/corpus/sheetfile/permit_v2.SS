CALORA-SHEET 2
size 16 42
font "Arial" 9
headers 1 1 0
width 1 16
width 2 44
width 3 12
width 4 12
width 5 1
width 6 1
width 7 1
width 8 1
width 9 1
width 10 12
width 11 24
width 12 8
width 13 15
width 14 13
width 15 10
style col 14 align right
style col 15 align right
style col 16 align right
style cell 1 1 font "Arial" 11 1 0 0
style cell 1 2 font "Arial" 9 0 1 0
style cell 1 4 font "Arial" 9 1 0 0
style cell 2 4 font "Arial" 9 1 0 0
style cell 3 4 align right font "Arial" 9 1 0 0
style cell 4 4 align right font "Arial" 9 1 0 0
style cell 10 4 font "Arial" 11 1 0 0
style cell 3 5 align right font "Arial" 9 0 1 0
style cell 4 5 align right font "Arial" 9 0 1 0
style cell 10 5 font "Arial" 9 1 0 0
style cell 13 5 font "Arial" 9 1 0 0
style cell 14 5 align right font "Arial" 9 1 0 0
style cell 15 5 align right font "Arial" 9 1 0 0
style cell 16 5 align right font "Arial" 9 1 0 0
style cell 1 6 font "Arial" 9 1 0 0
style cell 14 6 align right font "Arial" 9 0 1 0
style cell 15 6 align right font "Arial" 9 0 1 0
style cell 16 6 align right font "Arial" 9 0 1 0
style cell 3 7 align right
style cell 4 7 align right
style cell 3 8 align right
style cell 4 8 align right
style cell 1 9 font "Arial" 9 1 0 0
style cell 3 10 align right
style cell 4 10 align right
style cell 3 11 align right
style cell 4 11 align right
style cell 3 12 align right
style cell 4 12 align right
style cell 10 12 font "Arial" 9 1 0 0
style cell 3 13 align right
style cell 4 13 align right
style cell 1 14 font "Arial" 9 1 0 0
style cell 2 15 font "Arial" 9 0 1 0
style cell 3 15 align right
style cell 4 15 align right
style cell 3 16 align right
style cell 4 16 align right
style cell 3 17 align right
style cell 4 17 align right
style cell 3 18 align right
style cell 4 18 align right
style cell 3 19 align right
style cell 4 19 align right
style cell 10 19 font "Arial" 9 1 0 0
style cell 2 20 font "Arial" 9 0 1 0
style cell 3 20 align right
style cell 4 20 align right
style cell 1 21 font "Arial" 9 1 0 0
style cell 3 22 align right
style cell 4 22 align right
style cell 3 23 align right
style cell 4 23 align right
style cell 10 23 font "Arial" 9 1 0 0
style cell 1 24 font "Arial" 9 1 0 0
style cell 11 24 font "Arial" 9 1 0 0
style cell 3 25 align right
style cell 4 25 align right
style cell 12 25 align right
style cell 3 26 align right
style cell 4 26 align right
style cell 12 26 align right
style cell 1 27 font "Arial" 9 1 0 0
style cell 12 27 align right
style cell 3 28 align right
style cell 4 28 align right
style cell 11 28 font "Arial" 9 1 0 0
style cell 12 28 align right
style cell 3 29 align right
style cell 4 29 align right
style cell 12 29 align right
style cell 1 30 font "Arial" 9 1 0 0
style cell 12 30 align right
style cell 3 31 align right
style cell 4 31 align right
style cell 12 31 align right
style cell 3 32 align right
style cell 4 32 align right
style cell 12 32 align right
style cell 1 33 font "Arial" 9 1 0 0
style cell 12 33 align right
style cell 2 34 font "Arial" 9 0 1 0
style cell 3 34 align right
style cell 4 34 align right
style cell 12 34 align right
style cell 10 35 font "Arial" 9 1 0 0
style cell 12 35 align right
style cell 12 36 align right
style cell 12 37 align right
style cell 11 38 font "Arial" 9 1 0 0
style cell 12 38 align right
style cell 12 39 align right
style cell 12 40 align right
style cell 12 41 align right
style cell 12 42 align right
cell 1 1 "MATERIAL AND MULTIPLIER SUMMARY"
cell 1 2 "Heat transfer multipliers (HTM) of the envelope components"
cell 1 4 "Component"
cell 2 4 "Description"
cell 3 4 "Winter HTM"
cell 4 4 "Summer HTM"
cell 10 4 "DESIGN SUMMARY"
cell 3 5 "Btuh/sq.ft."
cell 4 5 "Btuh/sq.ft."
cell 10 5 "Prepared For"
cell 13 5 "Room"
cell 14 5 "Sensible Gain"
cell 15 5 "Heat Loss"
cell 16 5 "Fan CFM"
cell 1 6 "Walls"
cell 10 6 "Name"
cell 11 6 "Permit house"
cell 14 6 "Btuh"
cell 15 6 "Btuh"
cell 16 6 "cfm"
cell 1 7 "  Wall #1"
cell 10 7 "Company"
cell 13 7 "Living Room"
cell 14 7 "900"
cell 16 7 " 300"
cell 1 8 "  Wall #2"
cell 10 8 "Street"
cell 14 8 "300"
cell 16 8 " 100"
cell 1 9 "Windows and glass"
cell 10 9 "City/State/Zip"
cell 1 10 "  Glass #1"
cell 10 10 "Phone"
cell 1 11 "  Glass #2"
cell 1 12 "  Glass door"
cell 10 12 "Prepared By"
cell 1 13 "  Skylight"
cell 10 13 "Name"
cell 1 14 "Summer glass by orientation"
cell 10 14 "Company"
cell 1 15 "  N"
cell 2 15 "Window glass facing"
cell 10 15 "Street"
cell 1 16 "  NE or NW"
cell 10 16 "City/State/Zip"
cell 1 17 "  E or W"
cell 10 17 "Phone"
cell 1 18 "  SE or SW"
cell 1 19 "  S"
cell 10 19 "Site"
cell 1 20 "  Skylight"
cell 2 20 "Skylight glass"
cell 10 20 "City, State"
cell 11 20 "Anniston, Alabama"
cell 1 21 "Doors"
cell 10 21 "Weather station"
cell 11 21 "Anniston Metropolitan"
cell 1 22 "  Door #1"
cell 1 23 "  Door #2"
cell 10 23 "Design conditions"
cell 1 24 "Net walls"
cell 11 24 "Winter"
cell 1 25 "  Wall #1"
cell 11 25 "Indoor design temp. (°F)"
cell 12 25 "70"
cell 1 26 "  Wall #2"
cell 11 26 "Outdoor design temp. (°F)"
cell 12 26 "25"
cell 1 27 "Ceilings"
cell 11 27 "Temperature difference (°F)"
cell 12 27 "45"
cell 1 28 "  Ceiling #1"
cell 11 28 "Summer"
cell 1 29 "  Ceiling #2"
cell 11 29 "Indoor design temp. (°F)"
cell 12 29 "75"
cell 1 30 "Floors"
cell 11 30 "Outdoor design temp. (°F)"
cell 12 30 "92"
cell 1 31 "  Floor #1"
cell 11 31 "Temperature difference (°F)"
cell 12 31 "15"
cell 1 32 "  Floor #2"
cell 11 32 "Design relative humidity (%)"
cell 12 32 "50"
cell 1 33 "Infiltration"
cell 11 33 "Daily temperature range (°F)"
cell 12 33 " 19"
cell 1 34 "  Infiltration"
cell 2 34 "Air leakage through the envelope"
cell 3 34 "31.05"
cell 4 34 "4.60"
cell 10 35 "Whole house"
cell 11 36 "Heat loss (Btuh)"
cell 11 38 "Heat gain"
cell 11 39 "Sensible gain (Btuh)"
cell 12 39 "1,200"
cell 11 40 "Latent load (Btuh)"
cell 12 40 "3,536"
cell 11 41 "Total gain (Btuh)"
cell 12 41 "4,736"
cell 11 42 "Cooling capacity (tons)"
cell 12 42 "0.4"
stage rooms
model WinterIndoorTemp 70
model SummerIndoorTemp n 75
model DesignRH n 50
model WinterOutdoorTemp n 25
model SummerOutdoorTemp 92
model WinterTempDiff n 45
model SummerTempDiff n 15
model SummerHtmColumn " 15M"
model GrainsDiff 40
model SiteInfoDone -1
model StationName "Anniston Metropolitan"
model FloorArea 1800
model HouseVolume 14400
model WindowDoorArea n 345
model CommonCeilingHeight 8
model LossHtmDoorA e
model GainHtmDoorA e
model LossHtmDoorB e
model GainHtmDoorB e
model LossHtmCeilA e
model GainHtmCeilA e
model LossHtmCeilB e
model GainHtmCeilB e
model LossHtmWall e
model GainHtmWall 0
model LossHtmWall2 0
model GainHtmWall2 e
model LossHtmFloorA e
model GainHtmFloorA e
model LossHtmFloorB e
model GainHtmFloorB e
model LossHtmWinA e
model GainHtmN e
model LossHtmWinB e
model GainHtmNE 0
model LossHtmDoorGlass e
model GainHtmEW e
model LossHtmSky 0
model GainHtmSE e
model GainHtmS e
model GainHtmSky 0
model Wall2Chosen 0
model Ceiling2Chosen n 0
model Floor2Chosen n 0
model Door2Chosen n 0
model Glass2Chosen n 0
model GlassDoorChosen 0
model SkylightChosen 0
model Floor1Slab n 0
model Floor2Slab n 0
model SummerACH n 0.4
model WinterACH 0.90000004
model SummerInfilCfm n 96.192
model WinterInfilCfm 216.432
model SummerInfilHtm t 4.60
model WinterInfilHtm 31.05
model DuctLossFactor n 0.05
model DuctGainFactor 0
model LatentInfilLoad n 2616
model WholeHouseSensibleGain n 1200
model WholeHouseHeatLoss n 0
model OccupantCount 4
model OccupantLatentGain 920
model WholeHouseLatentLoad n 3536
model WholeHouseTotalGain n 4736
model CoolingFactor 0.33333334
model LastRoomTag 13
model RoomArea 100
model CeilingAArea 100
model CeilingBArea 0
model FloorAArea 100
model FloorBArea 0
form SS_Case Check3D1 0
form SS_Case Check3D2 0
form SS_Case Option3D1 0
form SS_Case Option3D2 0
form SS_Case Option3D3 0
form SS_Case SSOption1 0
form SS_Case SSOption2 0
form SS_Case SSOption4 0
form SS_Case SSOption5 0
form SS_Case SSOption6 0
form SS_Case SSOption7 0
form SS_Case SSOption8 0
form SS_Case chkNoshade 0
form SS_Case chkShade 0
form SS_Case txtCeilingHeight 8
form SS_Case txtSqFt 1800
form SS_Case txtTotOpen 345
form frmACH Option3D10 0
form frmACH Option3D11 0
form frmACH Option3D12 0
form frmACH Option3D13 0
form frmACH Option3D14 0
form frmACH Option3D15 0
form frmACH Option3D16 0
form frmACH Option3D17 1
form frmACH Option3D18 0
form frmACH Option3D19 0
form frmACH Option3D20 0
form frmACH Option3D21 0
form frmACH Option3D22 0
form frmACH Option3D23 1
form frmACH Option3D24 0
form frmACH Option3D25 0
form frmACH Option3D26 0
form frmACH Option3D27 0
form frmACH Option3D28 1
form frmACH Option3D29 0
form frmACH Option3D30 0
form frmACH Option3D31 0
form frmACH Option3D32 1
form frmACH Option3D4 0
form frmACH Option3D5 0
form frmACH Option3D6 0
form frmACH Option3D7 0
form frmACH Option3D8 1
form frmACH Option3D9 0
form frmACH SSCheck1 0
form frmACH SSCheck2 1
form frmACH SSCheck3 0
form frmACH SSOption1 1
form frmACH SSOption2 0
form frmACH SSOption3 0
form frmACH SSOption4 0
form frmCFM SSOpt400 0
form frmCFM SSOpt425 0
form frmCFM SSOpt450 0
form frmCFM SSOptActual 1
form frmCFM SSOptCalculated 0
form frmCFM SSOptOther 1
form frmCFM txtActualCFM 400
form frmCFM txtOther ""
form frmSiteInfo Combo1 Alabama
form frmSiteInfo Combo2 ""
form frmSiteInfo Combo3 ""
form frmSiteInfo MaskEdBox1 ""
form frmSiteInfo MaskEdBox2 ""
form frmSiteInfo cboFrontDoor SE
form frmSiteInfo opt50RH 1
form frmSiteInfo opt55RH 0
form frmSiteInfo txtBedrooms 3
form frmSiteInfo txtByAddress1 ""
form frmSiteInfo txtByCity ""
form frmSiteInfo txtByCo ""
form frmSiteInfo txtByName ""
form frmSiteInfo txtByZip ""
form frmSiteInfo txtFindStation ""
form frmSiteInfo txtForAddress1 ""
form frmSiteInfo txtForCity ""
form frmSiteInfo txtForCo ""
form frmSiteInfo txtForName "Permit house"
form frmSiteInfo txtForZip ""
form frmSiteInfo txtLicence M-1234
form frmSiteInfo txtSiteCity Anniston
form frmSiteInfo txtSummerInTemp 75
form frmSiteInfo txtWinterInTemp 70
fan actual 400
site frontdoor SE
site bedrooms 3
site licence M-1234
equipment system cooling-only
equipment make Acme
equipment model "AC-05 / 1.5 t"
equipment total 5000
equipment sensible 1200
equipment latent 3500
equipment hp-design 18000
equipment cooling-cfm 400
ducts material sheet-metal
ducts external 0.5
ducts coil 0.2
ducts filter 0.1
ducts supply-length 120
ducts return-length 80
room 1 added
room 1 entry Text1 300
room 1 entry addWall1 ""
room 1 entry addWall2 ""
room 1 entry cboRm "Living Room"
room 1 entry chkInWall2DrA 0
room 1 entry chkInWall2DrB 0
room 1 entry chkInWall2EW 0
room 1 entry chkInWall2N 0
room 1 entry chkInWall2NE 0
room 1 entry chkInWall2S 0
room 1 entry chkInWall2SE 0
room 1 entry chkWall2 0
room 1 entry surfacesFilled 0
room 1 entry txtAppl 0
room 1 entry txtCeilAft ""
room 1 entry txtCeilBft ""
room 1 entry txtCeilHt 8
room 1 entry txtDrAft ""
room 1 entry txtDrBft ""
room 1 entry txtEWgainft ""
room 1 entry txtFloorAft ""
room 1 entry txtFloorBft ""
room 1 entry txtLossftDrglass ""
room 1 entry txtLossftWinB ""
room 1 entry txtNEgainft ""
room 1 entry txtNgainft ""
room 1 entry txtPeople 3
room 1 entry txtRunFt ""
room 1 entry txtRunFt2 ""
room 1 entry txtSEgainft ""
room 1 entry txtSgainft ""
room 1 entry txtSkygainft ""
room 1 htm lblDuctGainhtm .00
room 1 htm lblDuctLosshtm .05
room 1 htm lblGainhtmCeilA 0.0
room 1 htm lblGainhtmCeilB 0.0
room 1 htm lblGainhtmDrA 0.0
room 1 htm lblGainhtmDrB 0.0
room 1 htm lblGainhtmEW 0.0
room 1 htm lblGainhtmFloorA 0.0
room 1 htm lblGainhtmFloorB 0.0
room 1 htm lblGainhtmN 0.0
room 1 htm lblGainhtmNE 0.0
room 1 htm lblGainhtmOpen 4.6
room 1 htm lblGainhtmS 0.0
room 1 htm lblGainhtmSE 0.0
room 1 htm lblGainhtmSky 0.0
room 1 htm lblGainhtmWall 0.0
room 1 htm lblGainhtmWall2 0.0
room 1 htm lblLosshtmCeilA 0.0
room 1 htm lblLosshtmCeilB 0.0
room 1 htm lblLosshtmDrA 0.0
room 1 htm lblLosshtmDrB 0.0
room 1 htm lblLosshtmDrGlass 0.0
room 1 htm lblLosshtmFloorA 0.0
room 1 htm lblLosshtmFloorB 0.0
room 1 htm lblLosshtmOpen 31.05
room 1 htm lblLosshtmSky 0.0
room 1 htm lblLosshtmWall 0.0
room 1 htm lblLosshtmWall2 0.0
room 1 htm lblLosshtmWinA 0.0
room 1 htm lblLosshtmWinB 0.0
room 1 wall2chosen 0
room 1 share 900 "" 3
room 2 added
room 2 entry Text1 100
room 2 entry addWall1 ""
room 2 entry addWall2 ""
room 2 entry cboRm ""
room 2 entry chkInWall2DrA 0
room 2 entry chkInWall2DrB 0
room 2 entry chkInWall2EW 0
room 2 entry chkInWall2N 0
room 2 entry chkInWall2NE 0
room 2 entry chkInWall2S 0
room 2 entry chkInWall2SE 0
room 2 entry chkWall2 0
room 2 entry surfacesFilled 0
room 2 entry txtAppl 0
room 2 entry txtCeilAft ""
room 2 entry txtCeilBft ""
room 2 entry txtCeilHt 8
room 2 entry txtDrAft ""
room 2 entry txtDrBft ""
room 2 entry txtEWgainft ""
room 2 entry txtFloorAft ""
room 2 entry txtFloorBft ""
room 2 entry txtLossftDrglass ""
room 2 entry txtLossftWinB ""
room 2 entry txtNEgainft ""
room 2 entry txtNgainft ""
room 2 entry txtPeople 1
room 2 entry txtRunFt ""
room 2 entry txtRunFt2 ""
room 2 entry txtSEgainft ""
room 2 entry txtSgainft ""
room 2 entry txtSkygainft ""
room 2 htm lblDuctGainhtm .
room 2 htm lblDuctLosshtm .05
room 2 htm lblGainhtmCeilA 0.0
room 2 htm lblGainhtmCeilB 0.0
room 2 htm lblGainhtmDrA 0.0
room 2 htm lblGainhtmDrB 0.0
room 2 htm lblGainhtmEW 0.0
room 2 htm lblGainhtmFloorA 0.0
room 2 htm lblGainhtmFloorB 0.0
room 2 htm lblGainhtmN 0.0
room 2 htm lblGainhtmNE 0.0
room 2 htm lblGainhtmOpen 4.6
room 2 htm lblGainhtmS 0.0
room 2 htm lblGainhtmSE 0.0
room 2 htm lblGainhtmSky 0.0
room 2 htm lblGainhtmWall 0.0
room 2 htm lblGainhtmWall2 0.0
room 2 htm lblLosshtmCeilA 0.0
room 2 htm lblLosshtmCeilB 0.0
room 2 htm lblLosshtmDrA 0.0
room 2 htm lblLosshtmDrB 0.0
room 2 htm lblLosshtmDrGlass 0.0
room 2 htm lblLosshtmFloorA 0.0
room 2 htm lblLosshtmFloorB 0.0
room 2 htm lblLosshtmOpen 31.05
room 2 htm lblLosshtmSky 0.0
room 2 htm lblLosshtmWall 0.0
room 2 htm lblLosshtmWall2 0.0
room 2 htm lblLosshtmWinA 0.0
room 2 htm lblLosshtmWinB 0.0
room 2 wall2chosen 0
room 2 share 300 "" 1
end 525
