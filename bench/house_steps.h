// Script steps of a whole house for the benchmarks: the site (Dallas Love Field, Texas), the envelope chosen
// from the shipped databases, the other considerations, and rooms entered as a designer enters them. Plain
// standard C++ so that both the driver (no Qt) and the in-process benchmarks can use them.
#pragma once

#include <string>

namespace bench {

// From start-up to the first room form with the HTMs transferred.
inline std::string houseToFirstRoom()
{
    std::string s = "start --skip-title\n"
                    "wait-for frmSiteInfo\n"
                    "type frmSiteInfo.txtForName \"Benchmark house\"\n"
                    "choose frmSiteInfo.Combo1 Texas\n"
                    "type frmSiteInfo.txtSiteCity \"Dallas Love Field\"\n"
                    "type frmSiteInfo.txtWinterInTemp 70\n"
                    "type frmSiteInfo.txtSummerInTemp 75\n"
                    "click frmSiteInfo.opt50RH\n"
                    "click frmSiteInfo.cmdSiteOK\n";
    auto next = [&s](const char *grid, int n) {
        for (int i = 0; i < n; ++i)
            s += std::string("navigate ") + grid + " next\n";
    };
    // The typed city puts the locator on its station.
    s += "expect frmSiteInfo.txtCity text \"Dallas Love Field\"\n"
         "click frmSiteInfo.cmdSiteLocatorOK\n"
         "wait-for SS_Case\n"
         "type SS_Case.txtCeilingHeight 9\n"
         "type SS_Case.txtTotOpen 560\n"
         "type SS_Case.txtSqFt 3600\n"
         "focus SS_Case.txtCeilingHeight\n";
    next("SS_Case.SS_Bound", 14);
    s += "click SS_Case.Command5\n" // wall
         "click SS_Case.Label4\n";
    next("SS_Case.SS_Bound", 1);
    s += "click SS_Case.Command7\n" // floor
         "click SS_Case.Label5\n";
    next("SS_Case.SS_Bound", 8);
    s += "click SS_Case.Command1\n" // door
         "click SS_Case.Label13\n";
    next("SS_Case.SS_Bound", 12);
    s += "click SS_Case.Command2\n" // ceiling
         "click SS_Case.chkNoshade\n"
         "click SS_Case.Option3D1\n";
    next("SS_Case.SS_Bound2", 2);
    s += "click SS_Case.Command9\n" // glass
         "click SS_Case.SSCommand1\n"
         "wait-for frmACH\n"
         "click frmACH.SSCheck2\n"
         "click frmACH.SSOption3\n"
         "click frmACH.Option3D12\n"
         "click frmACH.Option3D22\n"
         "click frmACH.Option3D27\n"
         "click frmACH.Option3D31\n"
         "click frmACH.SSCommand1\n"
         "expect no-message\n"
         "expect error none\n"
         "wait-for frmRoom\n"
         "expect frmRoom.lblGainhtmN caption 34.6\n";
    return s;
}

// Script name of room n's form.
inline std::string roomForm(int n) { return n == 1 ? std::string("frmRoom") : "frmRoom[" + std::to_string(n) + "]"; }

inline const char *roomName(int n)
{
    static const char *const names[] = {"Living Room", "Dining Room", "Kitchen",     "Den",          "Master Bedroom",
                                        "Master Bath", "Bedroom #1",  "Bedroom #2",  "Bedroom #3",   "Bath #1",
                                        "Study",       "Office",      "Game Room",   "Utility Room", "Foyer"};
    return names[(n - 1) % 15];
}

// Room n up to its glass: name, floor area with the ceiling and floor taken from it, wall run (feet; 0 picks one),
// no added wall, people. The orientation boxes are open after this.
inline std::string roomUpToGlass(int n, int runFeet = 0)
{
    const std::string f = roomForm(n);
    const int area = 120 + (n * 37) % 200;
    const int run = runFeet > 0 ? runFeet : 12 + (n * 7) % 30;
    std::string s = "wait-for " + f + "\n";
    s += "choose " + f + ".cboRm \"" + roomName(n) + "\"\n";
    s += "type " + f + ".Text1 " + std::to_string(area) + "\n";
    s += "focus " + f + ".txtCeilHt\n"
         "wait-for CeilFloor\n"
         "click CeilFloor.OptCA1\n"
         "click CeilFloor.OptFA1\n"
         "click CeilFloor.SSCommand1\n";
    s += "type " + f + ".txtRunFt " + std::to_string(run) + "\n";
    s += "focus " + f + ".txtPeople\n"
         "wait-for frmAddWall\n"
         "click frmAddWall.SSOptNo\n"
         "click frmAddWall.SSCmdAddWall\n";
    s += "type " + f + ".txtPeople " + std::to_string(1 + n % 3) + "\n";
    return s;
}

// The rest of room n: two orientations of glass, a door in some rooms, then Next Room, which adds the room to
// the load and the summary and opens the next one.
inline std::string roomRest(int n)
{
    const std::string f = roomForm(n);
    std::string s = "type " + f + ".txtNgainft " + std::to_string(8 + n % 12) + "\n";
    s += "type " + f + ".txtEWgainft " + std::to_string(6 + (n * 5) % 14) + "\n";
    if (n % 4 == 1)
        s += "type " + f + ".txtDrAft 20\n";
    s += "focus " + f + ".cboRm\n";
    s += "click " + f + ".cmdNextRm\n";
    return s;
}

} // namespace bench

namespace bench {

// A whole house of n rooms from start-up, saved and both summaries printed at the end. ${HOME} is the run's home.
inline std::string houseScript(int rooms)
{
    std::string s = houseToFirstRoom();
    for (int n = 1; n <= rooms; ++n)
        s += roomUpToGlass(n) + roomRest(n);
    // Every room reached the summary.
    s += "expect cell 13 " + std::to_string(6 + rooms) + " \"" + roomName(rooms) + "\"\n";
    s += "expect no-message\n"
         "expect error none\n"
         "file ${HOME}/house\n"
         "menu mnuFileSave\n"
         "expect file ${HOME}/house.SS exists\n"
         "printer ${HOME}/house.pdf\n"
         "menu mnuFilePrint\n"
         "expect file ${HOME}/house.pdf exists\n"
         "expect no-message\n"
         "expect error none\n";
    return s;
}

} // namespace bench
