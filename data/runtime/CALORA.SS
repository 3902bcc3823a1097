CALORA-SHEET 1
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
width 16 9
style col 14 align right
style col 15 align right
style col 16 align right
style cell 1 1 font "Arial" 11 1 0 0
style cell 1 2 font "Arial" 9 0 1 0
style cell 1 4 font "Arial" 9 1 0 0
style cell 2 4 font "Arial" 9 1 0 0
style cell 3 4 font "Arial" 9 1 0 0 align right
style cell 4 4 font "Arial" 9 1 0 0 align right
style cell 10 4 font "Arial" 11 1 0 0
style cell 3 5 font "Arial" 9 0 1 0 align right
style cell 4 5 font "Arial" 9 0 1 0 align right
style cell 10 5 font "Arial" 9 1 0 0
style cell 13 5 font "Arial" 9 1 0 0
style cell 14 5 font "Arial" 9 1 0 0 align right
style cell 15 5 font "Arial" 9 1 0 0 align right
style cell 16 5 font "Arial" 9 1 0 0 align right
style cell 1 6 font "Arial" 9 1 0 0
style cell 14 6 font "Arial" 9 0 1 0 align right
style cell 15 6 font "Arial" 9 0 1 0 align right
style cell 16 6 font "Arial" 9 0 1 0 align right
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
style cell 2 30 font "Arial" 9 0 1 0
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
cell 14 6 "Btuh"
cell 15 6 "Btuh"
cell 16 6 "cfm"
cell 1 7 "  Wall #1"
cell 10 7 "Company"
cell 1 8 "  Wall #2"
cell 10 8 "Street"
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
cell 1 21 "Doors"
cell 10 21 "Weather station"
cell 1 22 "  Door #1"
cell 1 23 "  Door #2"
cell 10 23 "Design conditions"
cell 1 24 "Net walls"
cell 11 24 "Winter"
cell 1 25 "  Wall #1"
cell 11 25 "Indoor design temp. (°F)"
cell 1 26 "  Wall #2"
cell 11 26 "Outdoor design temp. (°F)"
cell 1 27 "Ceilings"
cell 11 27 "Temperature difference (°F)"
cell 1 28 "  Ceiling #1"
cell 11 28 "Summer"
cell 1 29 "  Ceiling #2"
cell 11 29 "Indoor design temp. (°F)"
cell 1 30 "Floors"
cell 2 30 "Slab floors: Btuh/running ft. of edge"
cell 11 30 "Outdoor design temp. (°F)"
cell 1 31 "  Floor #1"
cell 11 31 "Temperature difference (°F)"
cell 1 32 "  Floor #2"
cell 11 32 "Design relative humidity (%)"
cell 1 33 "Infiltration"
cell 11 33 "Daily temperature range (°F)"
cell 1 34 "  Infiltration"
cell 2 34 "Air leakage through the envelope"
cell 10 35 "Whole house"
cell 11 36 "Heat loss (Btuh)"
cell 11 38 "Heat gain"
cell 11 39 "Sensible gain (Btuh)"
cell 11 40 "Latent load (Btuh)"
cell 11 41 "Total gain (Btuh)"
cell 11 42 "Cooling capacity (tons)"
end 200
