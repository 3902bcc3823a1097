CALORA-SHEET 1
size 2 2
cell 1 1 "a\ud83d\ude00b"
end 2

  
