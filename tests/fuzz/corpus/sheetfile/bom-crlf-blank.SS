CALORA-SHEET 1
size 4 4
cell 1 1 "x"
end 2

