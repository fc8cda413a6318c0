-- Patients 1 to sample_size(), each with its key as history number, oldest registration first. Every eighth is a child
-- whose tutor is the patient before it. After them come a few provisional patients.
execute block as
declare homes varchar(600);
declare dones varchar(600);
declare cognoms varchar(1500);
declare carrers varchar(600);
declare oficis varchar(300);
declare total integer;
declare clau integer = 0;
declare infant boolean;
declare dona boolean;
declare edat integer;
declare dni integer;
declare alta date;
declare nom varchar(30);
declare cognom1 varchar(40);
declare adreca varchar(70);
declare poblacio integer;
declare tarifa integer;
declare fix varchar(14);
declare mobil varchar(14);
begin
    -- The lists are padded to 12 characters an entry; the streets to 27.
    homes =
        'ANTONIO     JOSÉ        MANUEL      FRANCISCO   DAVID       JAVIER      DANIEL      CARLOS      MIGUEL      ' ||
        'PABLO       SERGIO      ÁLVARO      RAÚL        IVÁN        RUBÉN       ÓSCAR       ANDRÉS      HUGO        ' ||
        'JORDI       JOAN        MARC        PAU         XAVIER      JOSEP       ALBERT      ORIOL       ARNAU       ' ||
        'PERE        ENRIC       SERGI       MARTÍ       JAUME       RAMON       LLUÍS       ROGER       JUAN CARLOS ';
    dones =
        'MARÍA       CARMEN      ANA         LAURA       ISABEL      CRISTINA    MARTA       LUCÍA       ELENA       ' ||
        'PILAR       SARA        PAULA       RAQUEL      ROSA        SILVIA      PATRICIA    IRENE       BEATRIZ     ' ||
        'MONTSERRAT  NÚRIA       LAIA        MIREIA      ANNA        JÚLIA       MERCÈ       GEMMA       CARLA       ' ||
        'ROSER       MERITXELL   AINA        EULÀLIA     NEUS        ARIADNA     BERTA       CLÀUDIA     MARÍA JOSÉ  ';
    cognoms =
        'GARCÍA      MARTÍNEZ    LÓPEZ       SÁNCHEZ     RODRÍGUEZ   FERNÁNDEZ   PÉREZ       GONZÁLEZ    GÓMEZ       ' ||
        'RUIZ        MARTÍN      JIMÉNEZ     MORENO      HERNÁNDEZ   MUÑOZ       DÍAZ        ROMERO      NAVARRO     ' ||
        'TORRES      ÁLVAREZ     GUTIÉRREZ   MOLINA      SERRANO     RAMOS       GIL         MORALES     ORTEGA      ' ||
        'DELGADO     CASTRO      ORTIZ       RUBIO       MARÍN       SANZ        NÚÑEZ       IGLESIAS    MEDINA      ' ||
        'GARRIDO     CORTÉS      CASTILLO    LOZANO      GUERRERO    CANO        PRIETO      MÉNDEZ      CALVO       ' ||
        'GALLEGO     LEÓN        HERRERA     MÁRQUEZ     PEÑA        CABRERA     FLORES      CAMPOS      VEGA        ' ||
        'FUENTES     CARRASCO    AGUILAR     IBÁÑEZ      ESTEBAN     BLANCO      VILA        VIDAL       SERRA       ' ||
        'FERRER      SOLER       PUIG        ROCA        MARTÍ       PUJOL       FONT        COSTA       ROVIRA      ' ||
        'SOLÉ        SALA        CASAS       BOSCH       RIERA       MAS         ROIG        GRAU        CASALS      ' ||
        'PONS        VALLS       BATLLE      CAMPS       FARRÉ       OLIVÉ       PRAT        RIBAS       SEGURA      ' ||
        'TORRENT     VENTURA     BADIA       COLOMER     DOMÈNECH    ESTEVE      FABREGAT    JOVÉ        LLORENS     ' ||
        'MIRALLES    NADAL       PLANAS      QUINTANA    SABATÉ      TARRÉS      URGELL      ZAMORA      AMAT        ';
    carrers =
        'CALLE MAYOR                CARRER DE BALMES           AVINGUDA DIAGONAL          CALLE CERVANTES            ' ||
        'PASSEIG DE SANT JOAN       CARRER DE MALLORCA         RAMBLA NOVA                PLAZA DE LA CONSTITUCIÓN   ' ||
        'CARRER DE LA INDÚSTRIA     CALLE ANTONIO MACHADO      CARRER JACINT VERDAGUER    AVENIDA DE LA ESTACIÓN     ' ||
        'CARRER DE PAU CASALS       CALLE DEL SOL              RONDA DE PONENT            CARRER DEL MONTSENY        ';
    oficis =
        'DOCENCIA    COMERCIO    HOSTELERÍA  SANIDAD     INGENIERÍA  BANCA       TRANSPORTE  INFORMÁTICA CONSTRUCCIÓN';

    total = sample_size();
    while (clau < total + 12) do
    begin
        clau = next value for c_pacients;
        infant = mod(clau, 8) = 0 and clau <= total;
        dona = sample_random(clau, 301, 100) < 54;
        edat = case when infant then 4 + sample_random(clau, 302, 13)
                    when mod(clau, 8) = 7 then 36 + sample_random(clau, 302, 16)
                    else 18 + sample_random(clau, 302, 68) end;
        nom = trim(substring(iif(dona, dones, homes) from 1 + 12 * sample_random(clau, 303, 36) for 12));
        -- A child keeps its tutor's surname, address, telephones and insurer.
        if (not infant) then
        begin
            cognom1 = trim(substring(cognoms from 1 + 12 * sample_random(clau, 304, 108) for 12));
            adreca = trim(substring(carrers from 1 + 27 * sample_random(clau, 305, 16) for 27)) || ' '
                || (1 + sample_random(clau, 306, 180)) || ' ' || (1 + sample_random(clau, 307, 6)) || ' '
                || (1 + sample_random(clau, 308, 4));
            poblacio = maxvalue(1, sample_random(clau, 317, 16) - 7);
            tarifa = maxvalue(0, sample_random(clau, 318, 10) - 7);
            fix = iif(sample_random(clau, 309, 10) < 6, 930000000 + mod(clau * 7919 + 2104587, 10000000), null);
            mobil = 600000000 + mod(clau * 15485863 + 7340291, 100000000);
        end
        dni = 30000000 + mod(clau * 1299709, 25000000);
        alta = current_date - 3660 + cast(3650 * minvalue(clau, total) / total as integer);

        if (clau > total) then
            insert into s_pacients (pacregistre, pacnom, paccognom1, paccognom2, pactelefon2, pdcregistre)
            values (:clau, :nom, :cognom1, '', :mobil, 2);
        else
            insert into s_pacients (
                pacregistre, pachistorian, pac_historia_visible, pac_te_historia, pdcregistre, pacnif, pacdatainici,
                pacnom, paccognom1, paccognom2, pacadreca, pactelefon1, pactelefon2, aviso_sms, pacemail, pacnaixement,
                pacsexe, pacprofessio, paclopd, pacidioma, pactutor, pacfratutor, pacvolfactura, alertes_agenda,
                pobregistre, paccp, trfregistre, pacpolissa, procregistre, orgregistre)
            values (
                :clau, :clau, :clau, '1', iif(:infant, 2, 0),
                iif(:infant, null, :dni || substring('TRWAGMYFPDXBNJZSQVHLCKE' from 1 + mod(:dni, 23) for 1)), :alta,
                :nom, :cognom1, trim(substring(:cognoms from 1 + 12 * sample_random(:clau, 310, 108) for 12)),
                :adreca, :fix, :mobil, iif(sample_random(:clau, 311, 10) < 7, '1', '0'),
                iif(:infant or sample_random(:clau, 312, 10) < 3, null, 'paciente' || :clau || '@example.org'),
                minvalue(current_date - 365 * :edat - sample_random(:clau, 313, 365), :alta - 30),
                trim(iif(:dona, 'MUJER', 'HOMBRE')),
                trim(case when :infant then 'ESTUDIANTE' when :edat > 65 then 'PENSIONISTA'
                          else substring(:oficis from 1 + 12 * sample_random(:clau, 314, 9) for 12) end),
                '1', iif(sample_random(:clau, 315, 10) < 3, 0, 1), iif(:infant, :clau - 1, 0),
                iif(mod(:clau, 8) = 7, '1', '0'), iif(sample_random(:clau, 316, 10) < 3, '1', '0'),
                iif(mod(:clau, 41) = 5, 'Prefiere citas por la tarde', null),
                :poblacio, (select pobcodipos from s_poblacions where pobregistre = :poblacio), :tarifa,
                iif(:tarifa > 0, 'P-' || (400000 + :clau), null), sample_random(:clau, 319, 4),
                sample_random(:clau, 300, 3));
    end
end;

-- One patient in five has an antecedent or two, filed as outstanding when it is an allergy or an anticoagulant.
execute block as
declare pacient integer;
declare item integer;
declare grup integer;
begin
    for select p.pacregistre, a.antregistre,
               a.tipo / 10 + iif(g.descripcion starting with 'ALERG' or g.descripcion starting with 'ANTICOAG', 0, 2)
        from s_pacients p
        cross join (select 0 as n from rdb$database union all select 1 from rdb$database) cops
        left join antecedentes a on a.antregistre = 3 + 35 * cops.n + sample_random(p.pacregistre, 320 + cops.n, 35)
        left join antecedentes g on g.antregistre = a.padre
        where p.pachistorian > 0 and mod(p.pacregistre, 5) = 1
        into pacient, item, grup
    do
        if (grup is not null and exists (select 1 from antecedentes where antregistre = :item and tipo >= 10)) then
            execute procedure antecedentes_pac_nou(item, pacient, grup);
end;
