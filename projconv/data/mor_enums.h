/* Enumerations and keywords of the project converter: the message and
   error texts that follow those of "lib_enums.h", the search strings of the
   part readers (English, German, French) and the keyword lists.

   A keyword list starts two lines below its name; each entry is one line:
   the constant, on the first entry the list's offset and a comma, then the
   opening mark, one word per language (and a unit where the reader asks for
   one), and a separator word; the separator "->" is followed by the words
   that older file versions used. An entry's code is its position plus the
   offset. */

/* Message texts 52 and later (the numbered ones without a role yet are
   placeholders). */
static const char * const MessageStrings [][3] = {
/*= 52 */ { "Message 52", "Meldung 52", "Message 52" },
/*= 53 */ { "Message 53", "Meldung 53", "Message 53" },
/*= 54 */ { "Message 54", "Meldung 54", "Message 54" },
/*= 55 */ { "Message 55", "Meldung 55", "Message 55" },
/*= 56 */ { "Message 56", "Meldung 56", "Message 56" },
/*= 57 */ { "Message 57", "Meldung 57", "Message 57" },
/*= 58 */ { "Message 58", "Meldung 58", "Message 58" },
/*= 59 */ { "Message 59", "Meldung 59", "Message 59" },
/*= 60 */ { "Message 60", "Meldung 60", "Message 60" },
/*= 61 */ { "Message 61", "Meldung 61", "Message 61" },
/*= 62 */ { "Message 62", "Meldung 62", "Message 62" },
/*= 63 */ { "Message 63", "Meldung 63", "Message 63" },
/*= 64 */ { "Message 64", "Meldung 64", "Message 64" },
/*= 65 */ { "Message 65", "Meldung 65", "Message 65" },
/*= 66 */ { "Message 66", "Meldung 66", "Message 66" },
/*= 67 */ { "Message 67", "Meldung 67", "Message 67" },
/*= 68 */ { "Message 68", "Meldung 68", "Message 68" },
/*= 69 */ { "Message 69", "Meldung 69", "Message 69" },
/*= 70 */ { "is used more than once in this output class", "wird in dieser Ausgabeklasse mehrfach verwendet", "est utilise plusieurs fois dans cette classe de sorties" },
/*= 71 */ { "Message 71", "Meldung 71", "Message 71" },
/*= 72 */ { "and sides", "und Seiten", "et faces" },
/*= 73 */ { "Message 73", "Meldung 73", "Message 73" },
/*= 74 */ { "Message 74", "Meldung 74", "Message 74" },
/*= 75 */ { "Message 75", "Meldung 75", "Message 75" },
/*= 76 */ { "Message 76", "Meldung 76", "Message 76" },
/*= 77 */ { "Message 77", "Meldung 77", "Message 77" },
/*= 78 */ { "Message 78", "Meldung 78", "Message 78" },
/*= 79 */ { "Message 79", "Meldung 79", "Message 79" },
/*= 80 */ { "Message 80", "Meldung 80", "Message 80" },
/*= 81 */ { "Message 81", "Meldung 81", "Message 81" },
/*= 82 */ { "Message 82", "Meldung 82", "Message 82" },
/*= 83 */ { "Message 83", "Meldung 83", "Message 83" },
/*= 84 */ { "Message 84", "Meldung 84", "Message 84" },
/*= 85 */ { "Message 85", "Meldung 85", "Message 85" },
/*= 86 */ { "Message 86", "Meldung 86", "Message 86" },
/*= 87 */ { "Message 87", "Meldung 87", "Message 87" },
/*= 88 */ { "Message 88", "Meldung 88", "Message 88" },
/*= 89 */ { "Message 89", "Meldung 89", "Message 89" },
/*= 90 */ { "Message 90", "Meldung 90", "Message 90" },
/*= 91 */ { "Message 91", "Meldung 91", "Message 91" },
/*= 92 */ { "No balance equation is switched on", "Keine Bilanzgleichung eingeschaltet", "Aucune equation de bilan activee" },
/*= 93 */ { "This combination of balance equations is not supported", "Diese Kombination von Bilanzgleichungen wird nicht unterstuetzt", "Cette combinaison d'equations de bilan n'est pas supportee" },
/*= 94 */ { "Message 94", "Meldung 94", "Message 94" },
/*= 95 */ { "Message 95", "Meldung 95", "Message 95" },
/*= 96 */ { "Valid forms of the conductivity table:", "Gueltige Formen der Leitfaehigkeitstabelle:", "Formes valides de la table de conductivite :" },
/*= 97 */ { "Message 97", "Meldung 97", "Message 97" },
/*= 98 */ { "Message 98", "Meldung 98", "Message 98" },
/*= 99 */ { "Message 99", "Meldung 99", "Message 99" },
/*= 100 */ { "Message 100", "Meldung 100", "Message 100" },
/*= 101 */ { "Message 101", "Meldung 101", "Message 101" },
/*= 102 */ { "element selection", "Elementauswahl", "selection d'elements" },
/*= 103 */ { "needs the X direction", "braucht die X-Richtung", "necessite la direction X" },
/*= 104 */ { "needs the Y direction", "braucht die Y-Richtung", "necessite la direction Y" },
/*= 105 */ { "Message 105", "Meldung 105", "Message 105" },
/*= 106 */ { "Too many output steps", "Zu viele Ausgabeschritte", "Trop de pas de sortie" },
};

/* Error texts 41 and later. */
static const char * const ErrorStrings [][3] = {
/*= 41 */ { "Error 41", "Fehler 41", "Erreur 41" },
/*= 42 */ { "Climate condition not found", "Klimabedingung nicht gefunden", "Condition climatique introuvable" },
/*= 43 */ { "Error 43", "Fehler 43", "Erreur 43" },
/*= 44 */ { "Error 44", "Fehler 44", "Erreur 44" },
/*= 45 */ { "Error 45", "Fehler 45", "Erreur 45" },
/*= 46 */ { "Error 46", "Fehler 46", "Erreur 46" },
/*= 47 */ { "Error 47", "Fehler 47", "Erreur 47" },
/*= 48 */ { "Error 48", "Fehler 48", "Erreur 48" },
/*= 49 */ { "Invalid keyword in material", "Ungueltiges Schluesselwort im Material", "Mot-cle invalide dans le materiau" },
/*= 50 */ { "Boundary condition not found", "Randbedingung nicht gefunden", "Condition limite introuvable" },
/*= 51 */ { "Error 51", "Fehler 51", "Erreur 51" },
/*= 52 */ { "Initial condition not found", "Anfangsbedingung nicht gefunden", "Condition initiale introuvable" },
/*= 53 */ { "Error 53", "Fehler 53", "Erreur 53" },
/*= 54 */ { "Error 54", "Fehler 54", "Erreur 54" },
/*= 55 */ { "Field condition not found", "Feldbedingung nicht gefunden", "Condition de champ introuvable" },
/*= 56 */ { "Error 56", "Fehler 56", "Erreur 56" },
/*= 57 */ { "Error 57", "Fehler 57", "Erreur 57" },
/*= 58 */ { "Contact condition not found", "Kontaktbedingung nicht gefunden", "Condition de contact introuvable" },
/*= 59 */ { "Output not found", "Ausgabe nicht gefunden", "Sortie introuvable" },
/*= 60 */ { "Only elements can be selected here", "Hier koennen nur Elemente ausgewaehlt werden", "Seuls des elements peuvent etre selectionnes ici" },
/*= 61 */ { "Only element sides can be selected here", "Hier koennen nur Elementseiten ausgewaehlt werden", "Seules des faces d'elements peuvent etre selectionnees ici" },
/*= 62 */ { "Rectangle outside the construction", "Rechteck ausserhalb der Konstruktion", "Rectangle hors de la construction" },
/*= 63 */ { "Error 63", "Fehler 63", "Erreur 63" },
/*= 64 */ { "Error 64", "Fehler 64", "Erreur 64" },
/*= 65 */ { "Error 65", "Fehler 65", "Erreur 65" },
/*= 66 */ { "Error 66", "Fehler 66", "Erreur 66" },
/*= 67 */ { "Error 67", "Fehler 67", "Erreur 67" },
/*= 68 */ { "Error 68", "Fehler 68", "Erreur 68" },
/*= 69 */ { "Too many output steps in an interval", "Zu viele Ausgabeschritte in einem Intervall", "Trop de pas de sortie dans un intervalle" },
};

/* Search strings of the part readers: 112 entries. */
SearchStrings
{
  SEARCH_000  /*= [Transport]              [Transport]              [Transport]              */
  SEARCH_001  /*= [Equations]              [Gleichungen]            [Equations]              */
  SEARCH_002  /*= [Salt]                   [Salz]                   [Sel]                    */
  SEARCH_003  /*= Project                  Projekt                  Projet                   */
  SEARCH_004  /*= Gravity                  Schwerkraft              Gravite                  */
  SEARCH_005  /*= PhysicalConstants        PhysikalischeKonstanten  ConstantesPhysiques      */
  SEARCH_006  /*= [Solver]                 [Loeser]                 [Solveur]                */
  SEARCH_007  /*= SolverSettings           Loesereinstellungen      ReglagesSolveur          */
  SEARCH_008  /*= Entry008                 Eintrag008               Entree008                */
  SEARCH_009  /*= Entry009                 Eintrag009               Entree009                */
  SEARCH_010  /*= Entry010                 Eintrag010               Entree010                */
  SEARCH_011  /*= Entry011                 Eintrag011               Entree011                */
  SEARCH_012  /*= Entry012                 Eintrag012               Entree012                */
  SEARCH_013  /*= Materials                Materialien              Materiaux                */
  SEARCH_014  /*= Material                 Material                 Materiau                 */
  SEARCH_015  /*= MaterialName             Materialname             NomMateriau              */
  SEARCH_016  /*= MoistureHandling         Feuchtebehandlung        TraitementHumidite       */
  SEARCH_017  /*= [ClimateConditions]      [Klimabedingungen]       [ConditionsClimatiques]  */
  SEARCH_018  /*= Climate                  Klima                    Climat                   */
  SEARCH_019  /*= Name                     Name                     Nom                      */
  SEARCH_020  /*= Course                   Verlauf                  Evolution                */
  SEARCH_021  /*= [BoundaryConditions]     [Randbedingungen]        [ConditionsLimites]      */
  SEARCH_022  /*= Boundary                 Rand                     Limite                   */
  SEARCH_023  /*= Setting                  Einstellung              Reglage                  */
  SEARCH_024  /*= TimeLimits               Zeitgrenzen              LimitesTemps             */
  SEARCH_025  /*= [InitialConditions]      [Anfangsbedingungen]     [ConditionsInitiales]    */
  SEARCH_026  /*= Initial                  Anfang                   Initiale                 */
  SEARCH_027  /*= [FieldConditions]        [Feldbedingungen]        [ConditionsChamp]        */
  SEARCH_028  /*= Field                    Feld                     Champ                    */
  SEARCH_029  /*= [ContactConditions]      [Kontaktbedingungen]     [ConditionsContact]      */
  SEARCH_030  /*= Contact                  Kontakt                  Contact                  */
  SEARCH_031  /*= [Outputs]                [Ausgaben]               [Sorties]                */
  SEARCH_032  /*= StartDate                StartDatum               DateDebut                */
  SEARCH_033  /*= TimeScale                Zeitskala                EchelleTemps             */
  SEARCH_034  /*= Intervals                Intervalle               Intervalles              */
  SEARCH_035  /*= NumOutp                  AnzAusg                  NbSorties                */
  SEARCH_036  /*= CNumOutp                 CAnzAusg                 CNbSorties               */
  SEARCH_037  /*= FNumOutp                 FAnzAusg                 FNbSorties               */
  SEARCH_038  /*= Time                     Zeit                     Temps                    */
  SEARCH_039  /*= OutputControls           Ausgabesteuerung         ControleSorties          */
  SEARCH_040  /*= [Counters]               [Zaehler]                [Compteurs]              */
  SEARCH_041  /*= Count1                   Zaehler1                 Compteur1                */
  SEARCH_042  /*= Count2                   Zaehler2                 Compteur2                */
  SEARCH_043  /*= Count3                   Zaehler3                 Compteur3                */
  SEARCH_044  /*= [FieldOutputs]           [Feldausgaben]           [SortiesChamp]           */
  SEARCH_045  /*= [FluxOutputs]            [Flussausgaben]          [SortiesFlux]            */
  SEARCH_046  /*= [LoadOutputs]            [Lastausgaben]           [SortiesCharges]         */
  SEARCH_047  /*= [SourceOutputs]          [Quellausgaben]          [SortiesSources]         */
  SEARCH_048  /*= [MatPropOutputs]         [Stoffausgaben]          [SortiesProprietes]      */
  SEARCH_049  /*= Entry049                 Eintrag049               Entree049                */
  SEARCH_050  /*= Entry050                 Eintrag050               Entree050                */
  SEARCH_051  /*= Entry051                 Eintrag051               Entree051                */
  SEARCH_052  /*= Entry052                 Eintrag052               Entree052                */
  SEARCH_053  /*= Entry053                 Eintrag053               Entree053                */
  SEARCH_054  /*= FieldOutput              Feldausgabe              SortieChamp              */
  SEARCH_055  /*= FluxOutput               Flussausgabe             SortieFlux               */
  SEARCH_056  /*= LoadOutput               Lastausgabe              SortieCharge             */
  SEARCH_057  /*= SourceOutput             Quellausgabe             SortieSource             */
  SEARCH_058  /*= MatPropOutput            Stoffausgabe             SortiePropriete          */
  SEARCH_059  /*= NumSteps                 AnzahlSchritte           NombrePas                */
  SEARCH_060  /*= Entry060                 Eintrag060               Entree060                */
  SEARCH_061  /*= Write                    Schreiben                Ecrire                   */
  SEARCH_062  /*= Store                    Speichern                Stocker                  */
  SEARCH_063  /*= Unit                     Einheit                  Unite                    */
  SEARCH_064  /*= TimeMode                 ZeitModus                ModeTemps                */
  SEARCH_065  /*= TimeFormat               ZeitFormat               FormatTemps              */
  SEARCH_066  /*= IntgMode                 IntgModus                ModeIntg                 */
  SEARCH_067  /*= Entry067                 Eintrag067               Entree067                */
  SEARCH_068  /*= Entry068                 Eintrag068               Entree068                */
  SEARCH_069  /*= Entry069                 Eintrag069               Entree069                */
  SEARCH_070  /*= Discretisation           Diskretisierung          Discretisation           */
  SEARCH_071  /*= InclinationMode          NeigungsModus            ModeInclinaison          */
  SEARCH_072  /*= Elements                 Elemente                 Elements                 */
  SEARCH_073  /*= Construction             Konstruktion             Construction             */
  SEARCH_074  /*= Entry074                 Eintrag074               Entree074                */
  SEARCH_075  /*= Entry075                 Eintrag075               Entree075                */
  SEARCH_076  /*= Entry076                 Eintrag076               Entree076                */
  SEARCH_077  /*= Entry077                 Eintrag077               Entree077                */
  SEARCH_078  /*= Entry078                 Eintrag078               Entree078                */
  SEARCH_079  /*= Entry079                 Eintrag079               Entree079                */
  SEARCH_080  /*= Entry080                 Eintrag080               Entree080                */
  SEARCH_081  /*= Entry081                 Eintrag081               Entree081                */
  SEARCH_082  /*= WallInclination          Wandneigung              InclinaisonParoi         */
  SEARCH_083  /*= Inclination              Neigung                  Inclinaison              */
  SEARCH_084  /*= YInclination             YNeigung                 YInclinaison             */
  SEARCH_085  /*= PlaneInclinationMode     EbenenNeigungsModus      ModeInclinaisonPlan      */
  SEARCH_086  /*= Orientation              Orientierung             Orientation              */
  SEARCH_087  /*= Latitude                 Breitengrad              Latitude                 */
  SEARCH_088  /*= GroundReflectivity       Bodenreflexion           ReflectiviteSol          */
  SEARCH_089  /*= XLength                  XLaenge                  XLongueur                */
  SEARCH_090  /*= YLength                  YLaenge                  YLongueur                */
  SEARCH_091  /*= Entry091                 Eintrag091               Entree091                */
  SEARCH_092  /*= Entry092                 Eintrag092               Entree092                */
  SEARCH_093  /*= XUnit                    XEinheit                 XUnite                   */
  SEARCH_094  /*= YUnit                    YEinheit                 YUnite                   */
  SEARCH_095  /*= ZUnit                    ZEinheit                 ZUnite                   */
  SEARCH_096  /*= ColumnGeometry           SpaltenGeometrie         GeometrieColonnes        */
  SEARCH_097  /*= RowGeometry              ZeilenGeometrie          GeometrieLignes          */
  SEARCH_098  /*= [MaterialAssignments]    [Materialzuweisungen]    [AffectationsMateriaux]  */
  SEARCH_099  /*= Assignments              Zuweisungen              Affectations             */
  SEARCH_100  /*= Entry100                 Eintrag100               Entree100                */
  SEARCH_101  /*= [BoundaryAssignments]    [Randzuweisungen]        [AffectationsLimites]    */
  SEARCH_102  /*= [InitialAssignments]     [Anfangszuweisungen]     [AffectationsInitiales]  */
  SEARCH_103  /*= [FieldAssignments]       [Feldzuweisungen]        [AffectationsChamp]      */
  SEARCH_104  /*= [ContactAssignments]     [Kontaktzuweisungen]     [AffectationsContact]    */
  SEARCH_105  /*= OutputAssignments        Ausgabezuweisungen       AffectationsSorties      */
  SEARCH_106  /*= [FieldOutputFiles]       [Feldausgabedateien]     [FichiersSortiesChamp]   */
  SEARCH_107  /*= [FluxOutputFiles]        [Flussausgabedateien]    [FichiersSortiesFlux]    */
  SEARCH_108  /*= [LoadOutputFiles]        [Lastausgabedateien]     [FichiersSortiesCharges] */
  SEARCH_109  /*= [SourceOutputFiles]      [Quellausgabedateien]    [FichiersSortiesSources] */
  SEARCH_110  /*= [MatPropOutputFiles]     [Stoffausgabedateien]    [FichiersSortiesProprietes] */
  SEARCH_111  /*= [Overhygric]             [Ueberhygroskopisch]     [Surhygroscopique]       */
};

/* The version words of the part files (one language). */
enum Versions
{
  VERSION_01  1, /*= 1 */
  VERSION_02,    /*= 2 */
  VERSION_03,    /*= 3 */
  VERSION_04,    /*= 4 */
  VERSION_05,    /*= 5 */
  VERSION_06,    /*= 6 */
  VERSION_07,    /*= 7 */
  VERSION_08,    /*= 8 */
  VERSION_09,    /*= 9 */
  VERSION_10,    /*= 10 */
  VERSION_11,    /*= 11 */
  VERSION_12,    /*= 12 */
  VERSION_13,    /*= 13 */
  VERSION_14,    /*= 14 */
  VERSION_15,    /*= 15 */
  VERSION_16,    /*= 16 */
  VERSION_17,    /*= 17 */
  VERSION_18,    /*= 18 */
  VERSION_19,    /*= 19 */
  VERSION_20,    /*= 20 */
  VERSION_21,    /*= 21 */
  VERSION_22,    /*= 22 */
  VERSION_23,    /*= 23 */
  VERSION_24,    /*= 24 */
  VERSION_25,    /*= 25 */
  VERSION_26,    /*= 26 */
  VERSION_27,    /*= 27 */
  VERSION_28,    /*= 28 */
  VERSION_29,    /*= 29 */
  VERSION_30,    /*= 30 */
  VERSION_31,    /*= 31 */
  VERSION_32,    /*= 32 */
  VERSION_33,    /*= 33 */
  VERSION_34,    /*= 34 */
  VERSION_35,    /*= 35 */
  VERSION_36,    /*= 36 */
  VERSION_37,    /*= 37 */
  VERSION_38,    /*= 38 */
  VERSION_39,    /*= 39 */
  VERSION_40,    /*= 40 */
  VERSION_41,    /*= 41 */
  VERSION_42,    /*= 42 */
  VERSION_43,    /*= 43 */
  VERSION_44,    /*= 44 */
  VERSION_45,    /*= 45 */
  VERSION_46,    /*= 46 */
  VERSION_47,    /*= 47 */
  VERSION_48,    /*= 48 */
  VERSION_49,    /*= 49 */
  VERSION_50,    /*= 50 */
  VERSION_51,    /*= 51 */
  VERSION_52,    /*= 52 */
  VERSION_53,    /*= 53 */
  VERSION_54,    /*= 54 */
  VERSION_55,    /*= 55 */
  VERSION_56,    /*= 56 */
  VERSION_57,    /*= 57 */
  VERSION_58,    /*= 58 */
  VERSION_59,    /*= 59 */
  VERSION_60,    /*= 60 */
};

/* Types of the splines of tabulated material functions. */
enum SplineTypes
{
  SPLINE_NONE   -1, /*= undefined undefiniert indefini */
  SPLINE_LINEAR,    /*= linear    linear      lineaire */
  SPLINE_CUBIC,     /*= cubic     kubisch     cubique  */
};

/* Properties of old materials: English, German, French word and unit. */
enum MatProps
{
  MP_END         0, /*= END ENDE FIN --- */
  MP_STORAGE,       /*= StorPara SpeichPara ParaStock --- */
  MP_BASE,          /*= BasPara BasisPara ParaBase --- */
  MP_PRIMSET,       /*= PrimSet PrimSatz PrimJeu --- */
  MP_MSTRETC,       /*= MstRetC FeuSpei RetHum --- */
  MP_DOLDLR,        /*= dOl_dlr(lr) dOl_dlr(lr) dOl_dlr(lr) --- */
  MP_OLF,           /*= Ol(f) Ol(f) Ol(f) --- */
  MP_OLPOT,         /*= Ol(pot) Ol(pot) Ol(pot) --- */
  MP_PHASDIV,       /*= PhasDiv PhasTeil DivPhas --- */
  MP_NETWMOD,       /*= NetwMod NetzMod ModReseau --- */
  MP_MSTCOND,       /*= MstCond FeuLeit CondHum --- */
  MP_RES11,         /*= internal internal internal --- */
  MP_RES12,         /*= internal internal internal --- */
  MP_WATCOND,       /*= WatCond WasLeit CondEau s */
  MP_WATDIFF,       /*= WatDiff WasDiff DiffEau m2/s */
  MP_VAPDIFF,       /*= VapDiff DampfDiff DiffVap m2/s */
  MP_AIRPERM,       /*= AirPerm LuftDurch PermAir s */
  MP_SALTORT,       /*= SalTort SalzTort TortSel / */
  MP_SALDIFP,       /*= SalDifP SalzDiff DiffSel m2/s */
  MP_SALDISP,       /*= SalDisp SalzDisp DispSel kg/m2 */
  MP_THECOND,       /*= TheCond WaermeLeit CondTherm W/mK */
  MP_COMMENT,       /*= Comment Kommentar Commentaire --- */
};
/* Old moisture handling of materials (codes: liquid transport form). */
enum MstHandlingTypes
{
  MSTHAN_NONE    0, /*= NONE */
  MSTHAN_MOISTCOND,    /*= MOISTCOND */
  MSTHAN_WATCOND,    /*= WATCOND */
  MSTHAN_WATDIFF,    /*= WATDIFF */
  MSTHAN_POREMODEL,    /*= POREMODEL */
};
/* Moisture retention kinds. */
enum MstRetCTypes
{
  MSTRET_NONE    0, /*= NONE */
  MSTRET_TABLES,    /*= TABLES */
  MSTRET_HYGSQRT,    /*= HYGSQRT */
  MSTRET_VANGENUCHTEN,    /*= VANGENUCHTEN -> UNIMOD */
  MSTRET_PORECLASSES,    /*= PORECLASSES */
  MSTRET_GAUSS,     /*= GAUSS */
  MSTRET_AIRLAYER,    /*= AIRLAYER */
};
/* Old moisture conductivity kinds. */
enum MstCondTypes
{
  MSTCON_NONE    0, /*= NONE */
  MSTCON_GENERATED,    /*= GENERATED */
};
/* Liquid water conductivity kinds. */
enum WatCondTypes
{
  WATCON_NONE    0, /*= NONE */
  WATCON_TABLE,     /*= TABLE */
  WATCON_TABLE2,    /*= TABLE2 */
};
/* Liquid water diffusivity kinds. */
enum WatDiffTypes
{
  WATDIF_NONE    0, /*= NONE */
  WATDIF_TABLE,     /*= TABLE */
  WATDIF_STANDARD,    /*= STANDARD -> STAND */
  WATDIF_FROMAW,    /*= FROMAW */
};
/* Vapour diffusion kinds. */
enum VapDiffTypes
{
  VAPDIF_NONE    0, /*= NONE */
  VAPDIF_DVNTABLE,    /*= DVNTABLE */
  VAPDIF_CONSTANT,    /*= CONSTANT */
  VAPDIF_LINEAR,    /*= LINEAR */
  VAPDIF_QUADRATIC,    /*= QUADRATIC */
  VAPDIF_MEWTABLE,    /*= MEWTABLE */
  VAPDIF_PORESTRUCTURE,    /*= PORESTRUCTURE */
};
/* Old phase division kinds. */
enum PhasDivTypes
{
  PHASDI_NONE    0, /*= NONE */
  PHASDI_GENERATED,    /*= GENERATED */
};
/* Old network model kinds. */
enum NetwModTypes
{
  NETWMO_NONE    0, /*= NONE */
  NETWMO_SERIAL,    /*= SERIAL */
  NETWMO_PARALLEL,    /*= PARALLEL */
};
/* Air permeability kinds. */
enum AirPermTypes
{
  AIRPER_NONE    0, /*= NONE */
  AIRPER_TABLE,     /*= TABLE */
  AIRPER_CONSTANT,    /*= CONSTANT */
};
/* Salt tortuosity kinds. */
enum SalTortTypes
{
  SALTOR_NONE    0, /*= NONE */
  SALTOR_TABLE,     /*= TABLE */
  SALTOR_CONSTANT,    /*= CONSTANT */
  SALTOR_EXPONENT,    /*= EXPONENT */
};
/* Salt diffusion kinds. */
enum SalDifPTypes
{
  SALDIF_NONE    0, /*= NONE */
  SALDIF_TABLE,     /*= TABLE */
  SALDIF_CONSTANT,    /*= CONSTANT */
};
/* Salt dispersion kinds. */
enum SalDispTypes
{
  SALDIS_NONE    0, /*= NONE */
  SALDIS_TABLE,     /*= TABLE */
  SALDIS_CONSTANT,    /*= CONSTANT */
};
/* Thermal conductivity kinds. */
enum TheCondTypes
{
  THECON_NONE    0, /*= NONE */
  THECON_TABLE,     /*= TABLE */
  THECON_CONSTANT,    /*= CONSTANT */
  THECON_TEMPERATURE,    /*= TEMPERATURE */
  THECON_MOISTURE,    /*= MOISTURE */
  THECON_MOISTTEMP,    /*= MOISTTEMP */
  THECON_SATURATION,    /*= SATURATION */
  THECON_SERIALPARALLEL,    /*= SERIALPARALLEL */
};
/* Gradient models of liquid transport. */
enum GradModels
{
  GRADMO_PRESSURE 0, /*= PRESSURE */
  GRADMO_WATERCONTENT,    /*= WATERCONTENT */
};
/* Averages of transport coefficients between elements. */
enum CoeffAverages
{
  COEFFA_HARMONIC 0, /*= HARMONIC */
  COEFFA_ARITHMETIC,    /*= ARITHMETIC */
  COEFFA_UPWIND,    /*= UPWIND */
};
/* Saturation vapour pressure formulas. */
enum VapSatPressCurves
{
  VAPSAT_POWERLAW 0, /*= POWERLAW */
  VAPSAT_MAGNUS,    /*= MAGNUS */
};
/* Solvers. */
enum Solvers
{
  SOLVER_CVODE   0, /*= CVODE */
  SOLVER_LSODE,     /*= LSODE */
};

/* Climate kinds: English, German, French word and unit. */
ClimaConditions
{
  CC_00 0, /*= WatCont          WasGeh           TenEau           m3/m3      */
  CC_01    /*= PreHead          DruckHoehe       Charge           m          */
  CC_02    /*= WatFlux          WasFluss         FluxEau          kg/m2s     */
  CC_03    /*= NorRain          NorRegen         PluieNor         l/m2s      */
  CC_04    /*= HorRain          HorRegen         PluieHor         l/m2s      */
  CC_05    /*= WindDir          WindRicht        DirVent          Rad        */
  CC_06    /*= WindVel          WindGeschw       VitVent          m/s        */
  CC_07    /*= RelHum           RelFeu           HumRel           ---        */
  CC_08    /*= Temperature      Temperatur       Temperature      K          */
  CC_09    /*= ExtTemperature   AussTemperatur   TempExt          K          */
  CC_10    /*= SaltMass         SalzMasse        MasseSel         kg/kg      */
  CC_11    /*= SaltCMol         SalzCMol         SelCMol          mol/kg_liq */
  CC_12    /*= SaltMolal        SalzMolal        SelMolal         mol/kg_aqu */
  CC_13    /*= HeatFlux         WaermeFluss      FluxChaleur      W/m2       */
  CC_14    /*= VapFlux          DampfFluss       FluxVap          kg/m2s     */
  CC_15    /*= VapPress         DampfDruck       PressVap         Pa         */
  CC_16    /*= ShWRad           KwStrahl         RayCo            W/m2       */
  CC_17    /*= DirRad           DirStrahl        RayDir           W/m2       */
  CC_18    /*= DifRad           DifStrahl        RayDif           W/m2       */
  CC_19    /*= LoWRad           LwStrahl         RayLo            W/m2       */
  CC_20    /*= GrndEmiss        BodenEmiss       EmissSol         W/m2       */
  CC_21    /*= SkyEmiss         HimmelEmiss      EmissCiel        W/m2       */
  CC_22    /*= CloudCov         Bewoelkung       Nebulosite       ---        */
  CC_23    /*= FlowRate         Durchfluss       Debit            kg/m2s     */
  CC_24    /*= AirFlowRate      LuftDurchfluss   DebitAir         m3/s       */
  CC_25    /*= GasPress         GasDruck         PressGaz         Pa         */
  CC_26    /*= WatSource        WasQuelle        SourceEau        kg/m3s     */
  CC_27    /*= AirProd          LuftProd         ProdAir          kg/m3s     */
  CC_28    /*= SaltProd         SalzProd         ProdSel          kg/m3s     */
  CC_29    /*= EneSource        EnergieQuelle    SourceEnergie    W/m3       */
  CC_30    /*= AirChangeRate    Luftwechsel      RenouvAir        1/s        */
  CC_31    /*= TempDiff         TempDiff         DiffTemp         K          */
  CC_32    /*= CVapDiff         CDampfDiff       CDiffVap         kg/kg      */
};

/* Parameters of climate courses. */
ClimaParameters
{
  CP_00 0, /*= ConstValue       KonstWert        ValeurConst      */
  CP_01    /*= MeanValue        Mittelwert       ValeurMoyenne    */
  CP_02    /*= Amplitude1       Amplitude1       Amplitude1       */
  CP_03    /*= Period1          Periode1         Periode1         */
  CP_04    /*= PhaseShift1      Phase1           Dephasage1       */
  CP_05    /*= Amplitude2       Amplitude2       Amplitude2       */
  CP_06    /*= Period2          Periode2         Periode2         */
  CP_07    /*= PhaseShift2      Phase2           Dephasage2       */
  CP_08    /*= DataFile         Datei            Fichier          */
  CP_09    /*= ShiftValue       Verschiebung     Decalage         */
};

/* Time courses of climate conditions. */
Courses
{
  CO_00 0, /*= Constant         Konstant         Constante        */
  CO_01    /*= Sine             Sinus            Sinus            */
  CO_02    /*= TwoSines         ZweiSinus        DeuxSinus        */
  CO_03    /*= DataFile         Datei            Fichier          */
  CO_04    /*= DataFileShift    DateiVerschoben  FichierDecale    */
};

/* Boundary condition kinds. */
BoundConditions
{
  BC_00 0, /*= HeatCond         WaermeLeit       CondChaleur      W/m2K      */
  BC_01    /*= VapDiff          DampfDiff        DiffVap          s/m        */
  BC_02    /*= ShWRad           KwStrahl         RayCo            W/m2       */
  BC_03    /*= Rain             Regen            Pluie            kg/m2s     */
  BC_04    /*= WatContact       WasKontakt       ContactEau       ---        */
  BC_05    /*= LoWRad           LwStrahl         RayLo            W/m2       */
  BC_06    /*= AirPress         LuftDruck        PressAir         s/m        */
  BC_07    /*= SaltDiff         SalzDiff         DiffSel          kg/m2s     */
};

/* Parameters of boundary conditions. */
BoundParameters
{
  BP_00 0, /*= ExCoeff          UebKoeff         CoeffEch         */
  BP_01    /*= WindCoeff        WindKoeff        CoeffVent        */
  BP_02    /*= RainExpCoeff     RegenExpKoeff    CoeffExpPluie    */
  BP_03    /*= MinRainTemp      MinRegenTemp     TempPluieMin     */
  BP_04    /*= MinRainFlux      MinRegenFluss    FluxPluieMin     */
  BP_05    /*= Absorptivity     Absorption       Absorption       */
  BP_06    /*= Emissivity       Emission         Emissivite       */
  BP_07    /*= GroundReflect    BodenReflex      ReflexSol        */
  BP_08    /*= SiteLatitude     Standortbreite   LatitudeSite     */
  BP_09    /*= BoundPara9       RandPara9        ParaLim9         */
  BP_10    /*= BoundPara10      RandPara10       ParaLim10        */
  BP_11    /*= BoundPara11      RandPara11       ParaLim11        */
  BP_12    /*= OwnOrientation   EigeneOrientierung OrientationPropre */
  BP_13    /*= OwnInclination   EigeneNeigung    InclinaisonPropre */
  BP_14    /*= OwnWall          EigeneWand       ParoiPropre      */
};

/* Settings of boundary conditions. */
BoundKinds
{
  BK_00 0, /*= None             Keine            Aucun            */
  BK_01    /*= Surface          Oberflaeche      Surface          */
  BK_02    /*= Flux             Fluss            Flux             */
  BK_03    /*= Exchange         Austausch        Echange          */
  BK_04    /*= Extended         Erweitert        Etendu           */
};

/* Initial condition kinds. */
InitConditions
{
  IC_00 0, /*= Temperature      Temperatur       Temperature      K          */
  IC_01    /*= MoistCont        FeuGeh           TenHum           m3/m3      */
  IC_02    /*= RelHum           RelFeu           HumRel           ---        */
  IC_03    /*= GasPress         GasDruck         PressGaz         Pa         */
  IC_04    /*= SaltMass         SalzMasse        MasseSel         kg/kg      */
  IC_05    /*= SaltPrec         SalzAusf         PrecSel          m3/m3      */
  IC_06    /*= SaltConc         SalzKonz         ConcSel          mol/kg_liq */
  IC_07    /*= SaltCMol         SalzCMol         SelCMol          mol/kg_liq */
  IC_08    /*= SaltMolal        SalzMolal        SelMolal         mol/kg_aqu */
  IC_09    /*= CFDModel         CFDModell        ModeleCFD        ---        */
};

/* Parameters of initial conditions. */
InitParameters
{
  IP_00 0, /*= Value            Wert             Valeur           */
};

/* Settings of initial conditions. */
InitKinds
{
  IK_00 0, /*= Given            Gegeben          Donne            */
  IK_01    /*= None             Keine            Aucun            */
};

/* Field condition kinds. */
FieldConditions
{
  FC_00 0, /*= WatSource        WasQuelle        SourceEau        kg/m3s     */
  FC_01    /*= AirSource        LuftQuelle       SourceAir        kg/m3s     */
  FC_02    /*= SaltSource       SalzQuelle       SourceSel        kg/m3s     */
  FC_03    /*= EneSource        EnergieQuelle    SourceEnergie    W/m3       */
  FC_04    /*= AirFlux          LuftFluss        FluxAir          ---        */
  FC_05    /*= CrossAir         QuerLuft         AirTransv        ---        */
  FC_06    /*= VapChange        DampfWechsel     EchangeVap       ---        */
  FC_07    /*= LWRadiation      LwStrahlung      RayonnementLo    ---        */
};

/* Parameters of field conditions. */
FieldParameters
{
  FP_00 0, /*= FieldPara0       FeldPara0        ParaChamp0       */
  FP_01    /*= LeftFlux         LinksFluss       FluxGauche       */
  FP_02    /*= RightFlux        RechtsFluss      FluxDroit        */
  FP_03    /*= TopFlux          ObenFluss        FluxHaut         */
  FP_04    /*= BottomFlux       UntenFluss       FluxBas          */
  FP_05    /*= FluxPara         FlussPara        ParaFlux         */
  FP_06    /*= Switch           Schalter         Interrupteur     */
  FP_07    /*= Direction        Richtung         Direction        */
  FP_08    /*= EmissCoeff1      EmissKoeff1      CoeffEmiss1      */
  FP_09    /*= EmissCoeff2      EmissKoeff2      CoeffEmiss2      */
};

/* Settings of field conditions. */
FieldKinds
{
  FK_00 0, /*= Standard         Standard         Standard         */
  FK_01    /*= Other            Andere           Autre            */
};

/* Contact condition kinds. */
KontcConditions
{
  KC_00 0, /*= WatCond          WasLeit          CondEau          m/s        */
  KC_01    /*= WatDiff          WasDiff          DiffEau          m2s/kg     */
  KC_02    /*= VapDiff          DampfDiff        DiffVap          s/m        */
  KC_03    /*= AirPerm          LuftDurch        PermAir          m/s        */
  KC_04    /*= SaltDiff         SalzDiff         DiffSel          s/m        */
  KC_05    /*= SaltDisp         SalzDisp         DispSel          m2/kg      */
  KC_06    /*= TheCond          WaermeLeit       CondTherm        m2K/W      */
};

/* Parameters of contact conditions. */
KontcParameters
{
  KP_00 0, /*= Resistance       Widerstand       Resistance       */
  KP_01    /*= ContactPara1     KontaktPara1     ParaContact1     */
};

/* Geometry of the column direction. */
XGeometry
{
  XG_01 1, /*= Plane            Eben             Plan             */
  XG_02    /*= RadSymLeft       RotSymLinks      RevGauche        */
  XG_03    /*= RadSymRight      RotSymRechts     RevDroite        */
};

/* Geometry of the row direction. */
YGeometry
{
  YG_01 1, /*= Plane            Eben             Plan             */
  YG_02    /*= RadSymTop        RotSymOben       RevHaut          */
  YG_03    /*= RadSymBottom     RotSymUnten      RevBas           */
};

/* Where element selections apply. */
Locations
{
  LO_01 1, /*= Element          Element          Element          */
  LO_02    /*= Sides            Seiten           Faces            */
  LO_03    /*= LeftRight        LinksRechts      GaucheDroite     */
  LO_04    /*= TopBottom        ObenUnten        HautBas          */
  LO_05    /*= Left             Links            Gauche           */
  LO_06    /*= Right            Rechts           Droite           */
  LO_07    /*= Top              Oben             Haut             */
  LO_08    /*= Bottom           Unten            Bas              */
};

/* Time scales of the outputs. */
TimeScales
{
  TS_01 1, /*= Seconds          Sekunden         Secondes         */
  TS_02    /*= Hours            Stunden          Heures           */
  TS_03    /*= Days             Tage             Jours            */
  TS_04    /*= Years            Jahre            Annees           */
};

/* Output control classes: word per language and unit. */
ControlClasses
{
  CL_01 1, /*= Fields           Felder           Champs           ---        */
  CL_02    /*= Fluxes           Fluesse          Flux             ---        */
  CL_03    /*= Loads            Lasten           Charges          ---        */
  CL_04    /*= Sources          Quellen          Sources          ---        */
  CL_05    /*= MatProps         Stoffwerte       Proprietes       ---        */
};

/* Field outputs. */
FieldControls
{
  FO_00 0, /*= internal         internal         internal         ---        */
  FO_01    /*= Temperature      Temperature      Temperature      K          */
  FO_02    /*= WatCont          WatCont          WatCont          m3/m3      */
  FO_03    /*= PWatSat          PWatSat          PWatSat          ---        */
  FO_04    /*= WatPres          WatPres          WatPres          Pa         */
  FO_05    /*= PreHead          PreHead          PreHead          m          */
  FO_06    /*= pFValue          pFValue          pFValue          ---        */
  FO_07    /*= VapPress         VapPress         VapPress         Pa         */
  FO_08    /*= GasPress         GasPress         GasPress         Pa         */
  FO_09    /*= SalMassConc      SalMassConc      SalMassConc      kg/kg      */
  FO_10    /*= SalMass          SalMass          SalMass          kg/m3      */
  FO_11    /*= SalCMol          SalCMol          SalCMol          mol/kg_liq */
  FO_12    /*= SalMolal         SalMolal         SalMolal         mol/kg_aqu */
  FO_13    /*= SalSatRate       SalSatRate       SalSatRate       ---        */
  FO_14    /*= SalMolSatRate    SalMolSatRate    SalMolSatRate    ---        */
  FO_15    /*= SalPrec          SalPrec          SalPrec          m3/m3      */
  FO_16    /*= SalPrecMass      SalPrecMass      SalPrecMass      kg/m3      */
  FO_17    /*= SalPrecVolRate   SalPrecVolRate   SalPrecVolRate   ---        */
  FO_18    /*= RelHum           RelHum           RelHum           ---        */
  FO_19    /*= OvhWatCont       OvhWatCont       OvhWatCont       m3/m3      */
  FO_20    /*= Moisture         Moisture         Moisture         kg/m3      */
  FO_21    /*= SolMass          SolMass          SolMass          kg/m3      */
  FO_22    /*= OvhWatMass       OvhWatMass       OvhWatMass       kg/m3      */
  FO_23    /*= DifPres          DifPres          DifPres          Pa         */
  FO_24    /*= AirPres          AirPres          AirPres          Pa         */
  FO_25    /*= SatPres          SatPres          SatPres          Pa         */
  FO_26    /*= Energy           Energy           Energy           J/m3       */
  FO_27    /*= VapDiff          VapDiff          VapDiff          m2/s       */
  FO_28    /*= IceForm          IceForm          IceForm          m3/m3      */
  FO_29    /*= StreamFunction   StreamFunction   StreamFunction   ---        */
};

/* Flux outputs. */
FluxControls
{
  FL_00 0, /*= internal         internal         internal         ---        */
  FL_01    /*= HeatFlux         HeatFlux         HeatFlux         W/m2       */
  FL_02    /*= WatFlux          WatFlux          WatFlux          kg/m2s     */
  FL_03    /*= WatEnth          WatEnth          WatEnth          W/m2       */
  FL_04    /*= VapConv          VapConv          VapConv          kg/m2s     */
  FL_05    /*= VapDiff          VapDiff          VapDiff          kg/m2s     */
  FL_06    /*= VapEnth          VapEnth          VapEnth          W/m2       */
  FL_07    /*= AirFluxX         AirFluxX         AirFluxX         kg/m2s     */
  FL_08    /*= AirFluxY         AirFluxY         AirFluxY         kg/m2s     */
  FL_09    /*= AirEnth          AirEnth          AirEnth          W/m2       */
  FL_10    /*= SalConv          SalConv          SalConv          kg/m2s     */
  FL_11    /*= SalDiff          SalDiff          SalDiff          kg/m2s     */
  FL_12    /*= ShWRad           ShWRad           ShWRad           W/m2       */
  FL_13    /*= LoWRad           LoWRad           LoWRad           W/m2       */
};

/* Load outputs. */
LoadControls
{
  LD_00 0, /*= internal         internal         internal         ---        */
  LD_01    /*= Temper           Temper           Temper           K          */
  LD_02    /*= ExtTemper        ExtTemper        ExtTemper        K          */
  LD_03    /*= GasPres          GasPres          GasPres          Pa         */
  LD_04    /*= VapPres          VapPres          VapPres          Pa         */
  LD_05    /*= AirPres          AirPres          AirPres          Pa         */
  LD_06    /*= RelHum           RelHum           RelHum           ---        */
  LD_07    /*= VerRain          VerRain          VerRain          l/m2s      */
  LD_08    /*= NorRain          NorRain          NorRain          l/m2s      */
  LD_09    /*= WindDir          WindDir          WindDir          Rad        */
  LD_10    /*= WindVel          WindVel          WindVel          m/s        */
  LD_11    /*= LoWRad           LoWRad           LoWRad           W/m2       */
  LD_12    /*= ShWRad           ShWRad           ShWRad           W/m2       */
  LD_13    /*= DirRad           DirRad           DirRad           W/m2       */
  LD_14    /*= DifRad           DifRad           DifRad           W/m2       */
  LD_15    /*= LWEmis           LWEmis           LWEmis           W/m2       */
  LD_16    /*= SkyRad           SkyRad           SkyRad           W/m2       */
  LD_17    /*= CloudCover       CloudCover       CloudCover       ---        */
  LD_18    /*= WatProd          WatProd          WatProd          kg/m3s     */
  LD_19    /*= AirChange        AirChange        AirChange        1/s        */
};

/* Source outputs. */
SourceControls
{
  SO_00 0, /*= internal         internal         internal         ---        */
  SO_01    /*= WatProd          WatProd          WatProd          kg/m3s     */
  SO_02    /*= AirProd          AirProd          AirProd          kg/m3s     */
  SO_03    /*= SalProd          SalProd          SalProd          kg/m3s     */
  SO_04    /*= EneProd          EneProd          EneProd          W/m3       */
};

/* Material property outputs. */
MatPropControls
{
  MP_00 0, /*= internal         internal         internal         ---        */
  MP_01    /*= VapDiffusivity   VapDiffusivity   VapDiffusivity   m2/s       */
  MP_02    /*= WatDiffusivity   WatDiffusivity   WatDiffusivity   m2/s       */
  MP_03    /*= WatConduct       WatConduct       WatConduct       s          */
};

/* Time modes of outputs. */
TimeModes
{
  TM_01 1, /*= None             Keine            Aucun            */
  TM_02    /*= Mean             Mittel           Moyenne          */
  TM_03    /*= Integral         Integral         Integrale        */
};

/* Space integration modes of outputs. */
IntgModes
{
  IM_01 1, /*= Single           Einzeln          Unique           */
  IM_02    /*= Integral         Integral         Integrale        */
  IM_03    /*= Mean             Mittel           Moyenne          */
};

/* Time formats of outputs. */
TimeFormats
{
  TF_01 1, /*= secs             secs             secs             */
  TF_02    /*= sec              sec              sec              */
  TF_03    /*= s                s                s                */
  TF_04    /*= min              min              min              */
  TF_05    /*= h                h                h                */
  TF_06    /*= d                d                d                */
  TF_07    /*= a                a                a                */
  TF_08    /*= sqrt(s)          sqrt(s)          sqrt(s)          */
  TF_09    /*= sqrt(h)          sqrt(h)          sqrt(h)          */
};
