CALORA-SHEET 1
size 2 2
cell 1 1 "a\ud83d\ude00b"
cell 2 1 "\ud800"
end 3
