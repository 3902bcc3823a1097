CALORA-SHEET 2
size 16 41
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
style cell 14 7 align right
style cell 15 7 align right
style cell 16 7 align right
style cell 3 8 align right
style cell 4 8 align right
style cell 14 8 align right
style cell 15 8 align right
style cell 16 8 align right
style cell 1 9 font "Arial" 9 1 0 0
style cell 14 9 align right
style cell 15 9 align right
style cell 16 9 align right
style cell 3 10 align right
style cell 4 10 align right
style cell 14 10 align right
style cell 15 10 align right
style cell 16 10 align right
style cell 3 11 align right
style cell 4 11 align right
style cell 14 11 align right
style cell 15 11 align right
style cell 16 11 align right
style cell 3 12 align right
style cell 4 12 align right
style cell 10 12 font "Arial" 9 1 0 0
style cell 14 12 align right
style cell 15 12 align right
style cell 16 12 align right
style cell 3 13 align right
style cell 4 13 align right
style cell 14 13 align right
style cell 15 13 align right
style cell 16 13 align right
style cell 1 14 font "Arial" 9 1 0 0
style cell 14 14 align right
style cell 15 14 align right
style cell 16 14 align right
style cell 2 15 font "Arial" 9 0 1 0
style cell 3 15 align right
style cell 4 15 align right
style cell 14 15 align right
style cell 15 15 align right
style cell 16 15 align right
style cell 3 16 align right
style cell 4 16 align right
style cell 14 16 align right
style cell 15 16 align right
style cell 16 16 align right
style cell 3 17 align right
style cell 4 17 align right
style cell 14 17 align right
style cell 15 17 align right
style cell 16 17 align right
style cell 3 18 align right
style cell 4 18 align right
style cell 14 18 align right
style cell 15 18 align right
style cell 16 18 align right
style cell 3 19 align right
style cell 4 19 align right
style cell 10 19 font "Arial" 9 1 0 0
style cell 14 19 align right
style cell 15 19 align right
style cell 16 19 align right
style cell 2 20 font "Arial" 9 0 1 0
style cell 3 20 align right
style cell 4 20 align right
style cell 14 20 align right
style cell 15 20 align right
style cell 16 20 align right
style cell 1 21 font "Arial" 9 1 0 0
style cell 14 21 align right
style cell 15 21 align right
style cell 16 21 align right
style cell 3 22 align right
style cell 4 22 align right
style cell 14 22 align right
style cell 15 22 align right
style cell 16 22 align right
style cell 3 23 align right
style cell 4 23 align right
style cell 10 23 font "Arial" 9 1 0 0
style cell 14 23 align right
style cell 15 23 align right
style cell 16 23 align right
style cell 1 24 font "Arial" 9 1 0 0
style cell 11 24 font "Arial" 9 1 0 0
style cell 14 24 align right
style cell 15 24 align right
style cell 16 24 align right
style cell 3 25 align right
style cell 4 25 align right
style cell 12 25 align right
style cell 14 25 align right
style cell 15 25 align right
style cell 16 25 align right
style cell 3 26 align right
style cell 4 26 align right
style cell 12 26 align right
style cell 14 26 align right
style cell 15 26 align right
style cell 16 26 align right
style cell 1 27 font "Arial" 9 1 0 0
style cell 12 27 align right
style cell 14 27 align right
style cell 15 27 align right
style cell 16 27 align right
style cell 3 28 align right
style cell 4 28 align right
style cell 11 28 font "Arial" 9 1 0 0
style cell 12 28 align right
style cell 14 28 align right
style cell 15 28 align right
style cell 16 28 align right
style cell 3 29 align right
style cell 4 29 align right
style cell 12 29 align right
style cell 14 29 align right
style cell 15 29 align right
style cell 16 29 align right
style cell 1 30 font "Arial" 9 1 0 0
style cell 12 30 align right
style cell 14 30 align right
style cell 15 30 align right
style cell 16 30 align right
style cell 3 31 align right
style cell 4 31 align right
style cell 12 31 align right
style cell 14 31 align right
style cell 15 31 align right
style cell 16 31 align right
style cell 3 32 align right
style cell 4 32 align right
style cell 12 32 align right
style cell 14 32 align right
style cell 15 32 align right
style cell 16 32 align right
style cell 1 33 font "Arial" 9 1 0 0
style cell 12 33 align right
style cell 14 33 align right
style cell 15 33 align right
style cell 16 33 align right
style cell 2 34 font "Arial" 9 0 1 0
style cell 3 34 align right
style cell 4 34 align right
style cell 12 34 align right
style cell 14 34 align right
style cell 15 34 align right
style cell 16 34 align right
style cell 10 35 font "Arial" 9 1 0 0
style cell 12 35 align right
style cell 14 35 align right
style cell 15 35 align right
style cell 16 35 align right
style cell 12 36 align right
style cell 14 36 align right
style cell 15 36 align right
style cell 16 36 align right
style cell 12 37 align right
style cell 14 37 align right
style cell 15 37 align right
style cell 16 37 align right
style cell 11 38 font "Arial" 9 1 0 0
style cell 12 38 align right
style cell 14 38 align right
style cell 15 38 align right
style cell 16 38 align right
style cell 12 39 align right
style cell 14 39 align right
style cell 15 39 align right
style cell 16 39 align right
style cell 12 40 align right
style cell 14 40 align right
style cell 15 40 align right
style cell 16 40 align right
style cell 12 41 align right
style cell 14 41 align right
style cell 15 41 align right
style cell 16 41 align right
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
cell 11 6 "Small slab house"
cell 14 6 "Btuh"
cell 15 6 "Btuh"
cell 16 6 "cfm"
cell 1 7 "  Wall #1"
cell 2 7 "Walls,Wood frame R-11 cavity wood siding,None"
cell 3 7 "3.9"
cell 4 7 "1.9"
cell 10 7 "Company"
cell 13 7 "Living Room"
cell 14 7 "5,291"
cell 15 7 "10,008"
cell 16 7 " 207"
cell 1 8 "  Wall #2"
cell 10 8 "Street"
cell 13 8 "Kitchen"
cell 14 8 "3,996"
cell 15 8 "5,044"
cell 16 8 " 156"
cell 1 9 "Windows and glass"
cell 10 9 "City/State/Zip"
cell 13 9 "Master Bedroom"
cell 14 9 "4,244"
cell 15 9 "6,072"
cell 16 9 " 166"
cell 1 10 "  Glass #1"
cell 2 10 "Dbl. Pane,Wood or vinyl,Clear, air"
cell 3 10 "23"
cell 10 10 "Phone"
cell 13 10 "Bath #1"
cell 14 10 "693"
cell 15 10 "1,510"
cell 16 10 " 27"
cell 1 11 "  Glass #2"
cell 13 11 "Bedroom #1"
cell 14 11 "2,713"
cell 15 11 "4,061"
cell 16 11 " 106"
cell 1 12 "  Glass door"
cell 10 12 "Prepared By"
cell 1 13 "  Skylight"
cell 10 13 "Name"
cell 1 14 "Summer glass by orientation"
cell 10 14 "Company"
cell 1 15 "  N"
cell 2 15 "Window glass facing"
cell 4 15 "18.5"
cell 10 15 "Street"
cell 1 16 "  NE or NW"
cell 4 16 "42.4"
cell 10 16 "City/State/Zip"
cell 1 17 "  E or W"
cell 4 17 "60.5"
cell 10 17 "Phone"
cell 1 18 "  SE or SW"
cell 4 18 "51.8"
cell 1 19 "  S"
cell 4 19 "30.7"
cell 10 19 "Site"
cell 1 20 "  Skylight"
cell 2 20 "Skylight glass"
cell 10 20 "City, State"
cell 11 20 "Atlanta Municipal, Georgia"
cell 1 21 "Doors"
cell 10 21 "Weather station"
cell 11 21 "Atlanta Municipal"
cell 1 22 "  Door #1"
cell 2 22 "Doors,Wood solid-core flush 1-3/4 in"
cell 3 22 "18.0"
cell 4 22 "10.4"
cell 1 23 "  Door #2"
cell 10 23 "Design conditions"
cell 1 24 "Net walls"
cell 11 24 "Winter"
cell 1 25 "  Wall #1"
cell 2 25 "Walls,Wood frame R-11 cavity wood siding,None"
cell 3 25 "3.9"
cell 4 25 "1.9"
cell 11 25 "Indoor design temp. (°F)"
cell 12 25 "70"
cell 1 26 "  Wall #2"
cell 11 26 "Outdoor design temp. (°F)"
cell 12 26 "26"
cell 1 27 "Ceilings"
cell 11 27 "Temperature difference (°F)"
cell 12 27 "45"
cell 1 28 "  Ceiling #1"
cell 2 28 "Ceilings,Under vented attic R-11 dark shingles"
cell 3 28 "4.1"
cell 4 28 "4.6"
cell 11 28 "Summer"
cell 1 29 "  Ceiling #2"
cell 11 29 "Indoor design temp. (°F)"
cell 12 29 "75"
cell 1 30 "Floors"
cell 11 30 "Outdoor design temp. (°F)"
cell 12 30 "92"
cell 1 31 "  Floor #1"
cell 2 31 "Floors,Concrete slab unheated R-10 2 ft horizontal (no thermal break)"
cell 3 31 "31.5"
cell 4 31 "0.0"
cell 11 31 "Temperature difference (°F)"
cell 12 31 "15"
cell 1 32 "  Floor #2"
cell 11 32 "Design relative humidity (%)"
cell 12 32 "50"
cell 1 33 "Infiltration"
cell 11 33 "Daily temperature range (°F)"
cell 12 33 " 17"
cell 1 34 "  Infiltration"
cell 2 34 "Air leakage through the envelope"
cell 3 34 "40.42"
cell 4 34 "6.73"
cell 10 35 "Whole house"
cell 11 36 "Heat loss (Btuh)"
cell 12 36 "26,695"
cell 11 38 "Heat gain"
cell 11 39 "Sensible gain (Btuh)"
cell 12 39 "16,937"
cell 11 40 "Latent load (Btuh)"
cell 12 40 "2,898"
cell 11 41 "Total gain (Btuh)"
cell 12 41 "19,835"
stage rooms
model WinterIndoorTemp 70
model SummerIndoorTemp n 75
model DesignRH n 50
model WinterOutdoorTemp n 26
model SummerOutdoorTemp 92
model WinterTempDiff n 45
model SummerTempDiff n 15
model SummerHtmColumn " 15M"
model GrainsDiff 35
model SiteInfoDone -1
model StationName "Atlanta Municipal"
model FloorArea 1100
model HouseVolume 8800
model WindowDoorArea n 180
model CommonCeilingHeight 8
model LossHtmDoorA n 18
model GainHtmDoorA n 10.4
model LossHtmDoorB e
model GainHtmDoorB e
model LossHtmCeilA n 4.0999999999999996
model GainHtmCeilA n 4.5999999999999996
model LossHtmCeilB e
model GainHtmCeilB e
model LossHtmWall n 3.8999999999999999
model GainHtmWall 1.89999998
model LossHtmWall2 0
model GainHtmWall2 e
model LossHtmFloorA n 31.5
model GainHtmFloorA n 0
model LossHtmFloorB e
model GainHtmFloorB e
model LossHtmWinA n 23
model GainHtmN n 18.5
model LossHtmWinB e
model GainHtmNE 42.4000015
model LossHtmDoorGlass e
model GainHtmEW n 60.5
model LossHtmSky 0
model GainHtmSE n 51.799999999999997
model GainHtmS n 30.699999999999999
model GainHtmSky 0
model Wall2Chosen 0
model Ceiling2Chosen n 0
model Floor2Chosen n 0
model Door2Chosen n 0
model Glass2Chosen n 0
model GlassDoorChosen 0
model SkylightChosen 0
model Floor1Slab n -1
model Floor2Slab n 0
model SummerACH n 0.5
model WinterACH 1
model SummerInfilCfm n 73.480000000000004
model WinterInfilCfm 146.960007
model SummerInfilHtm t 6.73
model WinterInfilHtm 40.4199982
model DuctLossFactor n 0.15000000000000002
model DuctGainFactor 0.0500000007
model LatentInfilLoad n 1748
model WholeHouseSensibleGain n 16937
model WholeHouseHeatLoss n 26695
model OccupantCount 5
model OccupantLatentGain 1150
model WholeHouseLatentLoad n 2898
model WholeHouseTotalGain n 19835
model CoolingFactor 0.0390368216
model LastRoomTag 16
model RoomArea 170
model CeilingAArea 170
model CeilingBArea 0
model FloorAArea 30
model FloorBArea 0
form SS_Case Check3D1 1
form SS_Case Check3D2 0
form SS_Case Option3D1 0
form SS_Case Option3D2 1
form SS_Case Option3D3 0
form SS_Case SSOption1 0
form SS_Case SSOption2 0
form SS_Case SSOption4 0
form SS_Case SSOption5 0
form SS_Case SSOption6 0
form SS_Case SSOption7 0
form SS_Case SSOption8 0
form SS_Case chkNoshade 1
form SS_Case chkShade 0
form SS_Case txtCeilingHeight 8
form SS_Case txtSqFt 1100
form SS_Case txtTotOpen 180
form frmACH Option3D10 0
form frmACH Option3D11 0
form frmACH Option3D12 0
form frmACH Option3D13 0
form frmACH Option3D14 0
form frmACH Option3D15 0
form frmACH Option3D16 1
form frmACH Option3D17 0
form frmACH Option3D18 0
form frmACH Option3D19 0
form frmACH Option3D20 0
form frmACH Option3D21 0
form frmACH Option3D22 0
form frmACH Option3D23 0
form frmACH Option3D24 1
form frmACH Option3D25 0
form frmACH Option3D26 0
form frmACH Option3D27 1
form frmACH Option3D28 0
form frmACH Option3D29 0
form frmACH Option3D30 0
form frmACH Option3D31 0
form frmACH Option3D32 1
form frmACH Option3D4 0
form frmACH Option3D5 1
form frmACH Option3D6 0
form frmACH Option3D7 0
form frmACH Option3D8 0
form frmACH Option3D9 0
form frmACH SSCheck1 1
form frmACH SSCheck2 0
form frmACH SSCheck3 0
form frmACH SSOption1 0
form frmACH SSOption2 0
form frmACH SSOption3 0
form frmACH SSOption4 0
form frmCFM SSOpt400 1
form frmCFM SSOpt425 0
form frmCFM SSOpt450 0
form frmCFM SSOptActual 0
form frmCFM SSOptCalculated 1
form frmCFM SSOptOther 0
form frmCFM txtActualCFM ""
form frmCFM txtOther ""
form frmSiteInfo Combo1 Georgia
form frmSiteInfo Combo2 ""
form frmSiteInfo Combo3 ""
form frmSiteInfo MaskEdBox1 ""
form frmSiteInfo MaskEdBox2 ""
form frmSiteInfo opt50RH 1
form frmSiteInfo opt55RH 0
form frmSiteInfo txtByAddress1 ""
form frmSiteInfo txtByCity ""
form frmSiteInfo txtByCo ""
form frmSiteInfo txtByName ""
form frmSiteInfo txtByZip ""
form frmSiteInfo txtFindStation ""
form frmSiteInfo txtForAddress1 ""
form frmSiteInfo txtForCity ""
form frmSiteInfo txtForCo ""
form frmSiteInfo txtForName "Small slab house"
form frmSiteInfo txtForZip ""
form frmSiteInfo txtSiteCity "Atlanta Municipal"
form frmSiteInfo txtSummerInTemp 75
form frmSiteInfo txtWinterInTemp 70
room 1 added
room 1 entry Text1 400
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
room 1 entry surfacesFilled 1
room 1 entry txtAppl 0
room 1 entry txtCeilAft 400
room 1 entry txtCeilBft 0
room 1 entry txtCeilHt 8
room 1 entry txtDrAft 20
room 1 entry txtDrBft ""
room 1 entry txtEWgainft ""
room 1 entry txtFloorAft 44
room 1 entry txtFloorBft 0
room 1 entry txtLossftDrglass ""
room 1 entry txtLossftWinB ""
room 1 entry txtNEgainft ""
room 1 entry txtNgainft 24
room 1 entry txtPeople 2
room 1 entry txtRunFt 44
room 1 entry txtRunFt2 ""
room 1 entry txtSEgainft ""
room 1 entry txtSgainft 30
room 1 entry txtSkygainft ""
room 1 htm lblDuctGainhtm .05
room 1 htm lblDuctLosshtm .15
room 1 htm lblGainhtmCeilA 4.6
room 1 htm lblGainhtmCeilB 0.0
room 1 htm lblGainhtmDrA 10.4
room 1 htm lblGainhtmDrB 0.0
room 1 htm lblGainhtmEW 60.5
room 1 htm lblGainhtmFloorA 0.0
room 1 htm lblGainhtmFloorB 0.0
room 1 htm lblGainhtmN 18.5
room 1 htm lblGainhtmNE 42.4
room 1 htm lblGainhtmOpen 6.73
room 1 htm lblGainhtmS 30.7
room 1 htm lblGainhtmSE 51.8
room 1 htm lblGainhtmSky 0.0
room 1 htm lblGainhtmWall 1.9
room 1 htm lblGainhtmWall2 0.0
room 1 htm lblLosshtmCeilA 4.1
room 1 htm lblLosshtmCeilB 0.0
room 1 htm lblLosshtmDrA 18.0
room 1 htm lblLosshtmDrB 0.0
room 1 htm lblLosshtmDrGlass 0.0
room 1 htm lblLosshtmFloorA 31.5
room 1 htm lblLosshtmFloorB 0.0
room 1 htm lblLosshtmOpen 40.42
room 1 htm lblLosshtmSky 0.0
room 1 htm lblLosshtmWall 3.9
room 1 htm lblLosshtmWall2 0.0
room 1 htm lblLosshtmWinA 23.0
room 1 htm lblLosshtmWinB 0.0
room 1 wall2chosen 0
room 1 share "5,291" "10,008" 2
room 2 added
room 2 entry Text1 200
room 2 entry addWall1 ""
room 2 entry addWall2 ""
room 2 entry cboRm Kitchen
room 2 entry chkInWall2DrA 0
room 2 entry chkInWall2DrB 0
room 2 entry chkInWall2EW 0
room 2 entry chkInWall2N 0
room 2 entry chkInWall2NE 0
room 2 entry chkInWall2S 0
room 2 entry chkInWall2SE 0
room 2 entry chkWall2 0
room 2 entry surfacesFilled 1
room 2 entry txtAppl 1
room 2 entry txtCeilAft 200
room 2 entry txtCeilBft 0
room 2 entry txtCeilHt 8
room 2 entry txtDrAft 18
room 2 entry txtDrBft ""
room 2 entry txtEWgainft 15.5
room 2 entry txtFloorAft 26
room 2 entry txtFloorBft 0
room 2 entry txtLossftDrglass ""
room 2 entry txtLossftWinB ""
room 2 entry txtNEgainft ""
room 2 entry txtNgainft ""
room 2 entry txtPeople ""
room 2 entry txtRunFt 26
room 2 entry txtRunFt2 ""
room 2 entry txtSEgainft ""
room 2 entry txtSgainft ""
room 2 entry txtSkygainft ""
room 2 htm lblDuctGainhtm .05
room 2 htm lblDuctLosshtm .15
room 2 htm lblGainhtmCeilA 4.6
room 2 htm lblGainhtmCeilB 0.0
room 2 htm lblGainhtmDrA 10.4
room 2 htm lblGainhtmDrB 0.0
room 2 htm lblGainhtmEW 60.5
room 2 htm lblGainhtmFloorA 0.0
room 2 htm lblGainhtmFloorB 0.0
room 2 htm lblGainhtmN 18.5
room 2 htm lblGainhtmNE 42.4
room 2 htm lblGainhtmOpen 6.73
room 2 htm lblGainhtmS 30.7
room 2 htm lblGainhtmSE 51.8
room 2 htm lblGainhtmSky 0.0
room 2 htm lblGainhtmWall 1.9
room 2 htm lblGainhtmWall2 0.0
room 2 htm lblLosshtmCeilA 4.1
room 2 htm lblLosshtmCeilB 0.0
room 2 htm lblLosshtmDrA 18.0
room 2 htm lblLosshtmDrB 0.0
room 2 htm lblLosshtmDrGlass 0.0
room 2 htm lblLosshtmFloorA 31.5
room 2 htm lblLosshtmFloorB 0.0
room 2 htm lblLosshtmOpen 40.42
room 2 htm lblLosshtmSky 0.0
room 2 htm lblLosshtmWall 3.9
room 2 htm lblLosshtmWall2 0.0
room 2 htm lblLosshtmWinA 23.0
room 2 htm lblLosshtmWinB 0.0
room 2 wall2chosen 0
room 2 share "3,996" "5,044" 0
room 3 added
room 3 entry Text1 250
room 3 entry addWall1 24
room 3 entry addWall2 ""
room 3 entry cboRm "Master Bedroom"
room 3 entry chkInWall2DrA 0
room 3 entry chkInWall2DrB 0
room 3 entry chkInWall2EW 0
room 3 entry chkInWall2N 0
room 3 entry chkInWall2NE 0
room 3 entry chkInWall2S 0
room 3 entry chkInWall2SE 0
room 3 entry chkWall2 0
room 3 entry surfacesFilled 1
room 3 entry txtAppl ""
room 3 entry txtCeilAft 250
room 3 entry txtCeilBft 0
room 3 entry txtCeilHt 8
room 3 entry txtDrAft ""
room 3 entry txtDrBft ""
room 3 entry txtEWgainft ""
room 3 entry txtFloorAft 36
room 3 entry txtFloorBft 0
room 3 entry txtLossftDrglass ""
room 3 entry txtLossftWinB ""
room 3 entry txtNEgainft 12
room 3 entry txtNgainft ""
room 3 entry txtPeople 2
room 3 entry txtRunFt 36
room 3 entry txtRunFt2 ""
room 3 entry txtSEgainft 20
room 3 entry txtSgainft ""
room 3 entry txtSkygainft ""
room 3 htm lblDuctGainhtm .05
room 3 htm lblDuctLosshtm .15
room 3 htm lblGainhtmCeilA 4.6
room 3 htm lblGainhtmCeilB 0.0
room 3 htm lblGainhtmDrA 10.4
room 3 htm lblGainhtmDrB 0.0
room 3 htm lblGainhtmEW 60.5
room 3 htm lblGainhtmFloorA 0.0
room 3 htm lblGainhtmFloorB 0.0
room 3 htm lblGainhtmN 18.5
room 3 htm lblGainhtmNE 42.4
room 3 htm lblGainhtmOpen 6.73
room 3 htm lblGainhtmS 30.7
room 3 htm lblGainhtmSE 51.8
room 3 htm lblGainhtmSky 0.0
room 3 htm lblGainhtmWall 1.9
room 3 htm lblGainhtmWall2 0.0
room 3 htm lblLosshtmCeilA 4.1
room 3 htm lblLosshtmCeilB 0.0
room 3 htm lblLosshtmDrA 18.0
room 3 htm lblLosshtmDrB 0.0
room 3 htm lblLosshtmDrGlass 0.0
room 3 htm lblLosshtmFloorA 31.5
room 3 htm lblLosshtmFloorB 0.0
room 3 htm lblLosshtmOpen 40.42
room 3 htm lblLosshtmSky 0.0
room 3 htm lblLosshtmWall 3.9
room 3 htm lblLosshtmWall2 0.0
room 3 htm lblLosshtmWinA 23.0
room 3 htm lblLosshtmWinB 0.0
room 3 wall2chosen 0
room 3 share "4,244" "6,072" 2
room 4 added
room 4 entry Text1 80
room 4 entry addWall1 ""
room 4 entry addWall2 ""
room 4 entry cboRm "Bath #1"
room 4 entry chkInWall2DrA 0
room 4 entry chkInWall2DrB 0
room 4 entry chkInWall2EW 0
room 4 entry chkInWall2N 0
room 4 entry chkInWall2NE 0
room 4 entry chkInWall2S 0
room 4 entry chkInWall2SE 0
room 4 entry chkWall2 0
room 4 entry surfacesFilled 1
room 4 entry txtAppl ""
room 4 entry txtCeilAft 80
room 4 entry txtCeilBft 0
room 4 entry txtCeilHt 8
room 4 entry txtDrAft ""
room 4 entry txtDrBft ""
room 4 entry txtEWgainft ""
room 4 entry txtFloorAft 10
room 4 entry txtFloorBft 0
room 4 entry txtLossftDrglass ""
room 4 entry txtLossftWinB ""
room 4 entry txtNEgainft ""
room 4 entry txtNgainft 6
room 4 entry txtPeople ""
room 4 entry txtRunFt 10
room 4 entry txtRunFt2 ""
room 4 entry txtSEgainft ""
room 4 entry txtSgainft ""
room 4 entry txtSkygainft ""
room 4 htm lblDuctGainhtm .05
room 4 htm lblDuctLosshtm .15
room 4 htm lblGainhtmCeilA 4.6
room 4 htm lblGainhtmCeilB 0.0
room 4 htm lblGainhtmDrA 10.4
room 4 htm lblGainhtmDrB 0.0
room 4 htm lblGainhtmEW 60.5
room 4 htm lblGainhtmFloorA 0.0
room 4 htm lblGainhtmFloorB 0.0
room 4 htm lblGainhtmN 18.5
room 4 htm lblGainhtmNE 42.4
room 4 htm lblGainhtmOpen 6.73
room 4 htm lblGainhtmS 30.7
room 4 htm lblGainhtmSE 51.8
room 4 htm lblGainhtmSky 0.0
room 4 htm lblGainhtmWall 1.9
room 4 htm lblGainhtmWall2 0.0
room 4 htm lblLosshtmCeilA 4.1
room 4 htm lblLosshtmCeilB 0.0
room 4 htm lblLosshtmDrA 18.0
room 4 htm lblLosshtmDrB 0.0
room 4 htm lblLosshtmDrGlass 0.0
room 4 htm lblLosshtmFloorA 31.5
room 4 htm lblLosshtmFloorB 0.0
room 4 htm lblLosshtmOpen 40.42
room 4 htm lblLosshtmSky 0.0
room 4 htm lblLosshtmWall 3.9
room 4 htm lblLosshtmWall2 0.0
room 4 htm lblLosshtmWinA 23.0
room 4 htm lblLosshtmWinB 0.0
room 4 wall2chosen 0
room 4 share 693 "1,510" 0
room 5 added
room 5 entry Text1 170
room 5 entry addWall1 ""
room 5 entry addWall2 ""
room 5 entry cboRm "Bedroom #1"
room 5 entry chkInWall2DrA 0
room 5 entry chkInWall2DrB 0
room 5 entry chkInWall2EW 0
room 5 entry chkInWall2N 0
room 5 entry chkInWall2NE 0
room 5 entry chkInWall2S 0
room 5 entry chkInWall2SE 0
room 5 entry chkWall2 0
room 5 entry surfacesFilled 1
room 5 entry txtAppl ""
room 5 entry txtCeilAft 170
room 5 entry txtCeilBft 0
room 5 entry txtCeilHt 8
room 5 entry txtDrAft ""
room 5 entry txtDrBft ""
room 5 entry txtEWgainft 16
room 5 entry txtFloorAft 30
room 5 entry txtFloorBft 0
room 5 entry txtLossftDrglass ""
room 5 entry txtLossftWinB ""
room 5 entry txtNEgainft ""
room 5 entry txtNgainft ""
room 5 entry txtPeople 1
room 5 entry txtRunFt 30
room 5 entry txtRunFt2 ""
room 5 entry txtSEgainft ""
room 5 entry txtSgainft ""
room 5 entry txtSkygainft ""
room 5 htm lblDuctGainhtm .05
room 5 htm lblDuctLosshtm .15
room 5 htm lblGainhtmCeilA 4.6
room 5 htm lblGainhtmCeilB 0.0
room 5 htm lblGainhtmDrA 10.4
room 5 htm lblGainhtmDrB 0.0
room 5 htm lblGainhtmEW 60.5
room 5 htm lblGainhtmFloorA 0.0
room 5 htm lblGainhtmFloorB 0.0
room 5 htm lblGainhtmN 18.5
room 5 htm lblGainhtmNE 42.4
room 5 htm lblGainhtmOpen 6.73
room 5 htm lblGainhtmS 30.7
room 5 htm lblGainhtmSE 51.8
room 5 htm lblGainhtmSky 0.0
room 5 htm lblGainhtmWall 1.9
room 5 htm lblGainhtmWall2 0.0
room 5 htm lblLosshtmCeilA 4.1
room 5 htm lblLosshtmCeilB 0.0
room 5 htm lblLosshtmDrA 18.0
room 5 htm lblLosshtmDrB 0.0
room 5 htm lblLosshtmDrGlass 0.0
room 5 htm lblLosshtmFloorA 31.5
room 5 htm lblLosshtmFloorB 0.0
room 5 htm lblLosshtmOpen 40.42
room 5 htm lblLosshtmSky 0.0
room 5 htm lblLosshtmWall 3.9
room 5 htm lblLosshtmWall2 0.0
room 5 htm lblLosshtmWinA 23.0
room 5 htm lblLosshtmWinB 0.0
room 5 wall2chosen 0
room 5 share "2,713" "4,061" 1
end 836
